/*
 * Runs a chain of checks and then one write: the database file exists, the config tables load, the
 * award list is sound and not empty, the player is there. The first step that fails prints its
 * reason and returns its exit code. The tables have to load before the award check, which looks up
 * item and equipment rows in them.
 */
#include "server/MailCommand.h"

#include <exception>
#include <filesystem>
#include <ostream>

#include "platform/runtime/AssetFolder.h"
#include "server/GameTables.h"
#include "server/MailAwards.h"
#include "server/MailStore.h"
#include "server/PlayerStore.h"
#include "server/ServerClock.h"

namespace arpg::server {

int RunMailCommand(const MailCommand& command, std::ostream& out, std::ostream& err) {
    // With the error code passed in, a path that cannot be examined gives false instead of
    // throwing, and so is reported like a missing file.
    std::error_code error;
    // Never made here: a mistyped path must not leave an empty database behind.
    if (!std::filesystem::is_regular_file(command.dbPath, error)) {
        err << "arpg-server mail: --db: no database file at " << command.dbPath
            << " (the server makes it when it first starts)\n";
        return kMailNoDatabase;
    }
    try {
        GameTables::Load(runtime::AssetFolder(command.assetsDir.empty()
                                                  ? runtime::AssetFolder::DefaultRoot()
                                                  : std::filesystem::path(command.assetsDir)));
    } catch (const std::exception& e) {
        err << "arpg-server mail: --assets: the config tables do not load: " << e.what() << "\n";
        return kMailNoDatabase;
    }
    const MailAwardsCheck awards = CheckMailAwards(command.awards);
    // Empty text passes CheckMailAwards as an empty list, so it needs its own refusal here.
    if (!awards.awards || !awards.awards->hasAwardItem()) {
        err << "arpg-server mail: --award: " << (awards.awards ? "the list is empty" : awards.problem)
            << "\n";
        return kMailRefused;
    }
    try {
        PlayerStore players(command.dbPath);
        const auto player = players.PlayerById(command.playerId);
        // Looked up before queueing so that an unknown player returns kMailRefused; the same
        // finding inside Queue would throw and end as kMailNoDatabase.
        if (!player) {
            err << "arpg-server mail: --player: no player " << command.playerId << " in " << command.dbPath
                << "\n";
            return kMailRefused;
        }
        MailStore mails(command.dbPath);
        // The award text is stored as it was typed; the parsed list served only for the check.
        const NewMail mail{.playerId = command.playerId,
                           .type = MailType::Sys,
                           .protoId = 0,
                           .fromId = 0,
                           .fromName = command.fromName,
                           .title = command.title,
                           .content = command.content,
                           .awards = command.awards};
        // The server's clock runs from local time unless a test moved it; the command reads
        // the same local time.
        const int32_t id = mails.Queue(mail, LocalNowOle());
        out << "mail " << id << " queued for player " << command.playerId << " (" << player->name << ")\n";
        return kMailQueued;
    } catch (const std::exception& e) {
        // Any failure while opening, reading or queueing lands here, used-up mail ids included,
        // and shares the one exit code.
        err << "arpg-server mail: " << e.what() << "\n";
        return kMailNoDatabase;
    }
}

}  // namespace arpg::server
