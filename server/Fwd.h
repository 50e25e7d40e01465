#pragma once
// Forward declarations of the server's types.

namespace arpg::server {

class AccountStore;
class GameService;
class GameTables;
class LoginService;
class MailStore;
class PlayerStore;
class Server;
class ServerClock;
class Service;
struct Account;
struct GameServerEntry;
struct Notice;
struct PasswordCost;
struct ServerOptions;
struct StoredPlayer;

}  // namespace arpg::server
