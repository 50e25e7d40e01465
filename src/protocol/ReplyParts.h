#pragma once
// Pieces that many game requests and replies share: the word that marks a reply text as a
// success, lists of (id, value) pairs and lists of 64-bit ids.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/transport/QvBuffer.h"
#include "protocol/MessageReader.h"

namespace arpg::protocol {

// A reply that begins with a text reads on only when the text holds this word.
inline constexpr std::string_view kSuccessWord = "成功";
[[nodiscard]] bool Succeeded(std::string_view text);

// i32 n, then n × (i32 id, i32 value): item counts, attribute values, settings.
using IdValues = std::vector<std::pair<int32_t, int32_t>>;
void WriteIdValues(transport::QvBuffer& out, const IdValues& pairs);
[[nodiscard]] IdValues ReadIdValues(MessageReader& in, std::string_view what);

// One i32, the whole payload of several requests: a count, a skill id, an item id, a
// profession, a multiplier.
void WriteInt32Field(transport::QvBuffer& out, int32_t value);
[[nodiscard]] int32_t ReadInt32Field(MessageReader& in);

// One text, the whole payload of the rename and gift-code requests.
void WriteTextField(transport::QvBuffer& out, const std::string& text);
[[nodiscard]] std::string ReadTextField(MessageReader& in);

// i32 n, then n × i64: piece ids.
void WriteIds(transport::QvBuffer& out, const std::vector<int64_t>& ids);
[[nodiscard]] std::vector<int64_t> ReadIds(MessageReader& in, std::string_view what);

}  // namespace arpg::protocol
