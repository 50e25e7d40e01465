#include "server/LoginService.h"

#include "platform/runtime/Log.h"
#include "protocol/LoginReplies.h"
#include "protocol/LoginRequests.h"
#include "protocol/MessageReader.h"
#include "server/Protocol.h"

namespace arpg::server {

using arpg::protocol::MalformedMessage;
using arpg::protocol::MessageReader;
using transport::QvNwkPacket;

namespace {

// The answer to a name login refused for too many recent failures. The client has
// no words for a code of its own, so it is the code of a refused request.
constexpr uint32_t kTooManyFailures = protocol::kUserNotExists;

ServiceOutcome Malformed(const QvNwkPacket& request) {
    runtime::LogWarn("login: malformed request 0x{:08X} from channel {}; dropping the client",
                     request.GetPacketID(), request.GetPacketChannelID());
    ServiceOutcome outcome;
    outcome.dropClient = true;
    return outcome;
}

ServiceOutcome Answer(QvNwkPacket reply) {
    ServiceOutcome outcome;
    outcome.replies.push_back(std::move(reply));
    return outcome;
}

}  // namespace

LoginService::LoginService(AccountStore& store, std::vector<GameServerEntry> servers,
                           const ServerClock& clock)
    : store_(store), servers_(std::move(servers)), clock_(clock) {}

ServiceOutcome LoginService::Handle(QvNwkPacket& packet) {
    ServiceOutcome outcome;
    const uint32_t id = packet.GetPacketID();
    if (packet.GetPacketType() != transport::NPT_REQUEST) {
        runtime::LogWarn("login: ignored packet 0x{:08X} of kind {} from channel {}", id,
                         packet.GetPacketType(), packet.GetPacketChannelID());
        return outcome;
    }
    Reply reply;
    try {
        switch (id) {
            case Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2):
                reply = StoreUserLogin(packet);
                break;
            case Id(NetProtocol::EVENT_MLS_VALIDATE_NAME_AND_PASSWORD):
                return NameLogin(packet);
            case Id(NetProtocol::EVENT_MLS_CREATE_ACCOUNT):
                return CreateAccount(packet);
            case Id(NetProtocol::EVENT_MLS_CREATE_RANDOM_ACCOUNT):
                return CreateRandomAccount(packet);
            case Id(NetProtocol::EVENT_MLS_UPDATE_NAME_AND_PASSWOR):
                reply = UpdateNameAndPassword(packet);
                break;
            case Id(NetProtocol::EVENT_MLS_BIND_DEVICE_WITH_UID):
                reply = BindDevice(packet);
                break;
            case Id(NetProtocol::EVENT_MLS_CHANGE_SDK_ACCOUNT):
                reply = ChangeSdkAccount(packet);
                break;
            case Id(NetProtocol::EVENT_MLS_GET_SERVERLIST_BY_TOKEN):
                reply = ServerListByToken(packet);
                break;
            case Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST):
                reply = AnswerNoticeList(store_, packet);
                break;
            // The local server keeps no platform accounts and no version list.
            case Id(NetProtocol::EVENT_MLS_VALIDATE_SDKNAME_AND_SDKUID):
                reply = MakeAck(packet, protocol::kUserNotExists);
                break;
            case Id(NetProtocol::GetVersionEntites):
                reply = MakeAck(packet, protocol::kResultOk);
                break;
            default:
                runtime::LogWarn("login: no handler for request 0x{:08X} from channel {}", id,
                                 packet.GetPacketChannelID());
                return outcome;
        }
    } catch (const MalformedMessage& e) {
        // A request that does not read whole is not acted on, and its sender is not trusted further.
        runtime::LogWarn("login: malformed request from channel {}; dropping the client: {}",
                         packet.GetPacketChannelID(), e.what());
        outcome.dropClient = true;
        return outcome;
    }
    if (!reply) return Malformed(packet);
    return Answer(std::move(*reply));
}

QvNwkPacket LoginService::LoginReply(const QvNwkPacket& request, const Account& account) {
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    arpg::protocol::WriteLoginReply(
        ack, {store_.IssueToken(account.id), ServerListOf(servers_, account.lastServerId)});
    return ack;
}

// Request: text store user id, text device id. Reply: text token, server list.
LoginService::Reply LoginService::StoreUserLogin(QvNwkPacket& request) {
    MessageReader in(request);
    const auto [storeUserId, deviceId] = arpg::protocol::ReadStoreUserLogin(in);
    in.Finish();
    // The store user id arrives unproven; the local server trusts it.
    const auto account = store_.LoginByStoreUser(storeUserId, deviceId);
    if (!account) return MakeAck(request, protocol::kUserNotExists);
    runtime::LogInfo("login: account {} signed in by store user", account->id);
    return LoginReply(request, *account);
}

// Request: text name, text password, u32 (always 1). Reply: text token, server list.
// The throttle may make the check wait or refuse it; the check itself runs on the pool.
ServiceOutcome LoginService::NameLogin(QvNwkPacket& request) {
    MessageReader in(request);
    arpg::protocol::NameLoginRequest asked = arpg::protocol::ReadNameLogin(in);
    in.Finish();
    std::string name = std::move(asked.name);
    std::string password = std::move(asked.password);
    std::string address = request.GetRemoteIP().GetIP();
    const LoginThrottle::Decision decision = throttle_.Check(name, address, clock_.NowSeconds());
    if (decision.verdict == LoginThrottle::Verdict::Refuse) {
        runtime::LogWarn("login: refused a name login for name #{} from {}: {} recent failures",
                         AccountStore::NameDigest(name), address, decision.failures);
        return Answer(MakeAck(request, kTooManyFailures));
    }
    ServiceOutcome outcome;
    outcome.offloadAt = decision.startAt;
    outcome.offload = [this, request, name = std::move(name), password = std::move(password),
                       address = std::move(address)] {
        const LoginResult result = store_.LoginByName(name, password);
        const double now = clock_.NowSeconds();
        switch (result.status) {
            case LoginStatus::UnknownName:
                throttle_.RecordFailure(name, address, now);
                runtime::LogInfo("login: no account named #{} (from {})", AccountStore::NameDigest(name),
                                 address);
                return Answer(MakeAck(request, protocol::kUserNameNotExists));
            case LoginStatus::WrongPassword:
                throttle_.RecordFailure(name, address, now);
                runtime::LogInfo("login: wrong password for account {} (from {})", result.account.id,
                                 address);
                return Answer(MakeAck(request, protocol::kPasswordNotRight));
            case LoginStatus::Ok:
                break;
        }
        throttle_.RecordSuccess(name, now);
        runtime::LogInfo("login: account {} signed in by name", result.account.id);
        return Answer(LoginReply(request, result.account));
    };
    return outcome;
}

namespace {

uint32_t RegisterRefusal(RegisterStatus status) {
    return status == RegisterStatus::NameTaken ? protocol::kNameTakenShown : protocol::kUserNotExists;
}

}  // namespace

// Request: text name, text password, text device id. Reply: text name, text
// password (the client fills its form with them).
ServiceOutcome LoginService::CreateAccount(QvNwkPacket& request) {
    MessageReader in(request);
    arpg::protocol::NamePasswordRequest asked = arpg::protocol::ReadNamePassword(in);
    std::string name = std::move(asked.name);
    std::string password = std::move(asked.password);
    std::string deviceId = std::move(asked.device);
    in.Finish();
    ServiceOutcome outcome;
    outcome.offload = [this, request, name = std::move(name), password = std::move(password),
                       deviceId = std::move(deviceId)] {
        const RegisterResult result = store_.Register(name, password, deviceId);
        if (result.status != RegisterStatus::Ok)
            return Answer(MakeAck(request, RegisterRefusal(result.status)));
        QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
        arpg::protocol::WriteCreateAccountReply(ack, {name, password});
        return Answer(std::move(ack));
    };
    return outcome;
}

// Request: text device id. Reply: text name, text password, both generated.
ServiceOutcome LoginService::CreateRandomAccount(QvNwkPacket& request) {
    MessageReader in(request);
    std::string deviceId = in.ReadString();
    in.Finish();
    ServiceOutcome outcome;
    outcome.offload = [this, request, deviceId = std::move(deviceId)] {
        const RandomAccount made = store_.CreateRandom(deviceId);
        QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
        arpg::protocol::WriteCreateAccountReply(ack, {made.account.name, made.password});
        return Answer(std::move(ack));
    };
    return outcome;
}

// Request: text name, text password, text identifier. The request proves no
// account (no token, no old password), so the local server refuses it rather
// than let any client rename and re-key an account.
LoginService::Reply LoginService::UpdateNameAndPassword(QvNwkPacket& request) {
    MessageReader in(request);
    (void)arpg::protocol::ReadNamePassword(in);
    in.Finish();
    return MakeAck(request, protocol::kPhoneIdentifierNotExists);
}

// Request: text token, text sdk name, text sdk uid, text device id. Empty reply
// for a valid token.
LoginService::Reply LoginService::BindDevice(QvNwkPacket& request) {
    MessageReader in(request);
    const std::string token = arpg::protocol::ReadSdkAccount(in).token;
    in.Finish();
    return MakeAck(request, store_.AccountOfToken(token) ? protocol::kResultOk : protocol::kUserNotExists);
}

// Request: text token, text sdk name, text sdk uid, text device id, bool use
// local. Reply: bool changed; the local server keeps no platform binding, so the
// account never changes.
LoginService::Reply LoginService::ChangeSdkAccount(QvNwkPacket& request) {
    MessageReader in(request);
    const std::string token = arpg::protocol::ReadChangeSdkAccount(in).account.token;
    in.Finish();
    if (!store_.AccountOfToken(token)) return MakeAck(request, protocol::kUserNotExists);
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    ack.Write(false);
    return ack;
}

// Request: text token. Reply: bool true, i32 0, server list.
LoginService::Reply LoginService::ServerListByToken(QvNwkPacket& request) {
    MessageReader in(request);
    const std::string token = in.ReadString();
    in.Finish();
    const auto account = store_.AccountOfToken(token);
    if (!account) return MakeAck(request, protocol::kUserNotExists);
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    arpg::protocol::WriteServerListByTokenReply(ack,
                                                {true, 0, ServerListOf(servers_, account->lastServerId)});
    return ack;
}

// Request: i32 notice type (0 = all). Reply: the notice list.
std::optional<QvNwkPacket> AnswerNoticeList(AccountStore& store, QvNwkPacket& request) {
    MessageReader in(request);
    const int32_t type = in.ReadInt32();
    in.Finish();
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    arpg::protocol::WriteNoticeList(ack, NoticeListOf(store.Notices(type)));
    return ack;
}

}  // namespace arpg::server
