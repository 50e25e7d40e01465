#pragma once
// Forward declarations of the server's types.

namespace arpg::server {

class AccountStore;
class GameService;
class LoginService;
class PayloadReader;
class PlayerStore;
class Server;
class ServerClock;
class Service;
class GameTables;
struct Account;
struct GameServerEntry;
struct Notice;
struct PasswordCost;
struct StoredPlayer;
struct ServerOptions;

}  // namespace arpg::server
