/*
 * Keeps the secrets in one file, each sealed with libsodium's secret box under a key held in a
 * second file. Put and erase read the whole store, change it in memory and write it back whole. A
 * get reports damage and changes nothing, while a put sets a damaged key or store aside and starts
 * anew. The account and secret limits are checked by the base class before these hooks run.
 */
#include "platform/sdk/LocalCredentialStore.h"

#include <sodium.h>

#include <fmt/format.h>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/sdk/PrivateFile.h"

namespace arpg::sdk {

namespace {

// Key file, 40 bytes: the magic "ARPGKEY1", then the 32-byte secret-box key.
//
// Store file:
//   magic       8 bytes  "ARPGCRD1"
//   key check  16 bytes  keyed BLAKE2b of kKeyCheckText under the key: tells
//                        "written under another key" apart from tampering
//   count       u32 LE   number of entries
//   per entry:
//     account length  u16 LE, 1..256
//     account         UTF-8 bytes (the login name, not secret: the prefs hold it too)
//     nonce           24 bytes, fresh for every write of the entry
//     box length      u32 LE, at least the 16-byte tag
//     box             secret box of: u16 LE account length, account, secret
//                     (the account inside stops a box being moved to another name)
// Nothing may follow the last entry.
constexpr std::string_view kKeyMagic = "ARPGKEY1";
constexpr std::string_view kStoreMagic = "ARPGCRD1";
constexpr std::string_view kKeyCheckText = "arpg credential store key check";
constexpr size_t kKeyCheckBytes = 16;
// 16 + 2 + 256 + 4096 = 4370 bytes, the largest box DoPut can make. Lowering either limit would
// make ParseStore reject files that hold longer entries, and the next put would then set such a
// file aside.
constexpr size_t kMaxBoxBytes =
    crypto_secretbox_MACBYTES + 2 + CredentialStore::kMaxAccountBytes + CredentialStore::kMaxSecretBytes;

using Key = std::array<uint8_t, crypto_secretbox_KEYBYTES>;
using Nonce = std::array<uint8_t, crypto_secretbox_NONCEBYTES>;

// One record as it stands in the file. The box stays sealed, so parsing and rewriting a store
// needs no key.
struct Entry {
    std::string account;
    Nonce nonce{};
    std::string box;
};

struct Store {
    std::array<uint8_t, kKeyCheckBytes> keyCheck{};
    std::vector<Entry> entries;
};

// Wipes the key from memory when it goes out of scope.
struct KeyHolder {
    Key key{};
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

// The same key gives the same check, so DoGet and DoPut recompute it and compare it with the
// stored one.
std::array<uint8_t, kKeyCheckBytes> KeyCheck(const Key& key) {
    std::array<uint8_t, kKeyCheckBytes> out{};
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(kKeyCheckText.data()),
                       kKeyCheckText.size(), key.data(), key.size());
    return out;
}

// Low byte first: 256, the longest account name, becomes 00 01. Higher bits are dropped, so the
// value must fit in 16 bits.
void PutU16(std::string& out, size_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}
void PutU32(std::string& out, size_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Bounds-checked reads over the file bytes.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    // On failure nothing is consumed and `out` keeps its value. The length comes from the file, so
    // it is compared with what is left before any use. The view points into the file bytes and
    // lives no longer than they do.
    bool Take(size_t n, std::string_view& out) {
        if (rest_.size() < n) return false;
        out = rest_.substr(0, n);
        rest_.remove_prefix(n);
        return true;
    }
    bool U16(size_t& v) {
        std::string_view b;
        if (!Take(2, b)) return false;
        // Without the uint8_t casts a byte of 0x80 or more could be sign-extended where char is
        // signed and fill the upper bits.
        v = size_t(uint8_t(b[0])) | size_t(uint8_t(b[1])) << 8;
        return true;
    }
    bool U32(size_t& v) {
        std::string_view b;
        if (!Take(4, b)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= size_t(uint8_t(b[size_t(i)])) << (8 * i);
        return true;
    }
    [[nodiscard]] bool Done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// Checks the structure only; whether the key fits and the boxes open is left to the callers. After
// an error `out` may hold the entries read before the damage.
std::optional<std::string> ParseStore(const std::filesystem::path& path, std::string_view bytes, Store& out) {
    auto bad = [&](std::string_view what) {
        return fmt::format("{}: damaged file ({})", path.string(), what);
    };
    Reader r(bytes);
    std::string_view magic, check;
    if (!r.Take(kStoreMagic.size(), magic) || magic != kStoreMagic) return bad("not a credential file");
    if (!r.Take(kKeyCheckBytes, check)) return bad("short header");
    std::copy(check.begin(), check.end(), out.keyCheck.begin());
    size_t count = 0;
    if (!r.U32(count)) return bad("short header");
    // Each entry takes at least 2 + 1 + 24 + 4 + 16 bytes; a count beyond what
    // the file can hold is damage, not a reason to reserve memory.
    if (count > bytes.size() / 47) return bad("entry count beyond the file's size");
    out.entries.clear();
    for (size_t i = 0; i < count; ++i) {
        Entry e;
        size_t accountLength = 0, boxLength = 0;
        std::string_view account, nonce, box;
        if (!r.U16(accountLength) || accountLength == 0 ||
            accountLength > CredentialStore::kMaxAccountBytes || !r.Take(accountLength, account))
            return bad(fmt::format("entry {}: account name", i + 1));
        if (!r.Take(e.nonce.size(), nonce)) return bad(fmt::format("entry {}: nonce", i + 1));
        // The lower bound also protects DoGet, which subtracts the tag size from the box size to
        // get the length of the plain text.
        if (!r.U32(boxLength) || boxLength < crypto_secretbox_MACBYTES || boxLength > kMaxBoxBytes ||
            !r.Take(boxLength, box))
            return bad(fmt::format("entry {}: sealed secret", i + 1));
        e.account = std::string(account);
        std::copy(nonce.begin(), nonce.end(), e.nonce.begin());
        e.box = std::string(box);
        out.entries.push_back(std::move(e));
    }
    if (!r.Done()) return bad("bytes after the last entry");
    return std::nullopt;
}

// Must write the fields in the order and widths that ParseStore reads; a change to one needs the
// same change in the other.
std::string WriteStore(const Store& store) {
    std::string out(kStoreMagic);
    out.append(reinterpret_cast<const char*>(store.keyCheck.data()), store.keyCheck.size());
    PutU32(out, store.entries.size());
    for (const Entry& e : store.entries) {
        PutU16(out, e.account.size());
        out += e.account;
        out.append(reinterpret_cast<const char*>(e.nonce.data()), e.nonce.size());
        PutU32(out, e.box.size());
        out += e.box;
    }
    return out;
}

// Missing is kept apart from Failed because DoPut simply makes a key for the first but sets the
// old file aside for the second. DoGet reports both as errors.
enum class KeyState { Ok, Missing, Failed };

// Writes to `key` only when the result is Ok, and to `error` only when it is Failed.
KeyState ReadKey(const std::filesystem::path& path, Key& key, std::string& error) {
    FileRead f = ReadPrivateFile(path);
    if (f.status == ReadStatus::Missing) return KeyState::Missing;
    if (f.status == ReadStatus::Failed) {
        error = f.error;
        return KeyState::Failed;
    }
    // The exact size, 8 + 32 = 40 bytes, is tested before the copy, which would otherwise run past
    // the key array or leave part of it unset.
    const bool good = f.bytes.size() == kKeyMagic.size() + key.size() && f.bytes.starts_with(kKeyMagic);
    if (good) std::copy(f.bytes.begin() + std::ptrdiff_t(kKeyMagic.size()), f.bytes.end(), key.begin());
    // Done before the result is looked at, so the file's bytes are wiped for a damaged key file
    // too.
    sodium_memzero(f.bytes.data(), f.bytes.size());
    if (!good) {
        error = fmt::format("{}: damaged key file", path.string());
        return KeyState::Failed;
    }
    return KeyState::Ok;
}

std::optional<std::string> WriteKey(const std::filesystem::path& path, const Key& key) {
    std::string bytes(kKeyMagic);
    bytes.append(reinterpret_cast<const char*>(key.data()), key.size());
    auto error = WritePrivateFile(path, bytes);
    // The error is held back until the copy of the key is wiped, whether or not the write
    // succeeded.
    sodium_memzero(bytes.data(), bytes.size());
    return error;
}

// Account "ab" with secret "c" gives 02 00 61 62 63. The length in front keeps this apart from
// account "a" with secret "bc". With an empty secret the result is just the head that DoGet
// expects in front of the stored secret.
std::string SealInput(std::string_view account, std::string_view secret) {
    std::string plain;
    PutU16(plain, account.size());
    plain += account;
    plain += secret;
    return plain;
}

}  // namespace

LocalCredentialStore::LocalCredentialStore(std::filesystem::path userDataFolder)
    : storePath_(userDataFolder / "credentials.bin"), keyPath_(userDataFolder / "credentials.key") {}

std::optional<std::string> LocalCredentialStore::DoGet(std::string_view account,
                                                       std::optional<std::string>& secret) {
    if (!SodiumReady()) return "the encryption library failed to start";
    // The store is read before the key: with no store file there is nothing to find, and a missing
    // key is then no error.
    FileRead file = ReadPrivateFile(storePath_);
    if (file.status == ReadStatus::Missing) return std::nullopt;  // nothing stored yet
    if (file.status == ReadStatus::Failed) return file.error;
    Store store;
    if (auto error = ParseStore(storePath_, file.bytes, store)) return error;

    KeyHolder k;
    std::string keyError;
    switch (ReadKey(keyPath_, k.key, keyError)) {
        case KeyState::Missing:
            return fmt::format("{}: missing, the stored secrets cannot be read", keyPath_.string());
        case KeyState::Failed:
            return keyError;
        case KeyState::Ok:
            break;
    }
    // Compared before any box is opened, since a wrong key would otherwise look like tampering
    // with the entry.
    if (KeyCheck(k.key) != store.keyCheck)
        return fmt::format("{}: written under another key than {}", storePath_.string(), keyPath_.string());

    for (const Entry& e : store.entries) {
        if (e.account != account) continue;
        std::string plain(e.box.size() - crypto_secretbox_MACBYTES, '\0');
        const bool opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                                       reinterpret_cast<const unsigned char*>(e.box.data()),
                                                       e.box.size(), e.nonce.data(), k.key.data()) == 0;
        // The name beside the box is not sealed. Comparing it with the one inside catches a box
        // that was moved to another account.
        const std::string expectedHead = SealInput(account, "");
        const bool matches = opened && plain.starts_with(expectedHead);
        // An empty secret gives an empty string here, not nullopt, so it stays distinct from
        // "none".
        if (matches) secret = plain.substr(expectedHead.size());
        sodium_memzero(plain.data(), plain.size());
        if (!matches)
            return fmt::format("{}: an entry fails its integrity check (tampered or damaged)",
                               storePath_.string());
        return std::nullopt;
    }
    // No entry for this account: `secret` stays unset and no error is returned, which the caller
    // sees as "none".
    return std::nullopt;
}

// Settles the key first, then the store, then seals the entry and writes the store. A new key is
// on disk before anything sealed under it, so a failure in between cannot leave a store whose key
// was never saved.
std::optional<std::string> LocalCredentialStore::DoPut(std::string_view account, std::string_view secret) {
    if (!SodiumReady()) return "the encryption library failed to start";
    KeyHolder k;
    std::string keyError;
    bool freshKey = false;
    switch (ReadKey(keyPath_, k.key, keyError)) {
        case KeyState::Ok:
            break;
        case KeyState::Failed:
            runtime::LogWarn(
                "credential store: {}; starting a new key and store, the old files are kept as .corrupt",
                keyError);
            // If the old key file cannot be moved away, the put ends here rather than writing over
            // it.
            if (auto e = SetAside(keyPath_)) return e;
            freshKey = true;
            break;
        case KeyState::Missing:
            freshKey = true;
            break;
    }
    // A store left from an earlier key does not match this one; the key check below finds that and
    // sets it aside.
    if (freshKey) {
        randombytes_buf(k.key.data(), k.key.size());
        if (auto e = WriteKey(keyPath_, k.key)) return e;
    }

    Store store;
    FileRead file = ReadPrivateFile(storePath_);
    // A failed read ends the put. Only a store that was read and then rejected is set aside.
    if (file.status == ReadStatus::Failed) return file.error;
    if (file.status == ReadStatus::Ok) {
        // A store that cannot be parsed, or that belongs to another key, can
        // never be read again with this key: keep it aside and start anew.
        std::optional<std::string> why = ParseStore(storePath_, file.bytes, store);
        // The stored key check means something only once the file has parsed.
        if (!why && store.keyCheck != KeyCheck(k.key)) why = "written under another key";
        if (why) {
            runtime::LogWarn("credential store: {}; kept as .corrupt, starting an empty store", *why);
            if (auto e = SetAside(storePath_)) return e;
            // Drops entries that ParseStore may have added before it met the damage.
            store = Store{};
        }
    }
    // Fills in the check for a new store; one that was accepted above already holds the same
    // value.
    store.keyCheck = KeyCheck(k.key);

    Entry entry;
    entry.account = std::string(account);
    // All entries share one key, so each sealing needs its own nonce: two texts sealed under the
    // same key and nonce would reveal how they differ. At 24 bytes, random nonces are long enough
    // that a repeat is not a practical concern.
    randombytes_buf(entry.nonce.data(), entry.nonce.size());
    std::string plain = SealInput(account, secret);
    // The box is the plain text plus the 16-byte tag: a 5-byte account and a 10-byte secret give 2
    // + 5 + 10 + 16 = 33 bytes.
    entry.box.resize(plain.size() + crypto_secretbox_MACBYTES);
    crypto_secretbox_easy(reinterpret_cast<unsigned char*>(entry.box.data()),
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                          entry.nonce.data(), k.key.data());
    sodium_memzero(plain.data(), plain.size());

    bool replaced = false;
    // Runs through to the end, so if a file holds the account twice both entries get the new
    // secret. That is why the entry is copied here and moved only when it is appended.
    for (Entry& e : store.entries) {
        if (e.account == account) {
            e = entry;
            replaced = true;
        }
    }
    if (!replaced) store.entries.push_back(std::move(entry));
    return WritePrivateFile(storePath_, WriteStore(store));
}

// Account names are stored unsealed, so an entry can be removed without the key, even when the key
// file is lost. A damaged store is reported and left in place, unlike in DoPut.
std::optional<std::string> LocalCredentialStore::DoErase(std::string_view account) {
    FileRead file = ReadPrivateFile(storePath_);
    if (file.status == ReadStatus::Missing) return std::nullopt;
    if (file.status == ReadStatus::Failed) return file.error;
    Store store;
    if (auto error = ParseStore(storePath_, file.bytes, store)) return error;
    const size_t before = store.entries.size();
    // Removes every entry of that name, so a duplicate cannot bring the secret back.
    std::erase_if(store.entries, [&](const Entry& e) { return e.account == account; });
    // Nothing matched, so the file is not rewritten. Erasing the last entry does write a store,
    // with a count of 0; neither file is deleted.
    if (store.entries.size() == before) return std::nullopt;
    return WritePrivateFile(storePath_, WriteStore(store));
}

}  // namespace arpg::sdk
