/*
 * Keeps the game connection checked by sending time-sync requests and measuring how long replies
 * have been missing. Frame time decides when a check is due, while wall-clock milliseconds measure
 * the silence. Replies arrive through the dispatcher's event, which is subscribed to as soon as a
 * dispatcher exists.
 */
#include "net/CommonHeartTick.h"

#include "battle/GameManage2d.h"
#include "framework/MessageExtension.h"
#include "net/CommonNetwork.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/Clock.h"
#include "screens/UITipPanel.h"

namespace arpg::net {

void CommonHeartTick::OnCreate() {
    // Counts as a reply, so the silence is measured from creation and not from zero.
    m_last_receive_tick = engine::Clock::NowMillis();
    EnsureSubscribed();
}

void CommonHeartTick::OnStart() {
    EnsureSubscribed();
    // Without the controller no first beat goes out, and Check stays idle until SendHeartTick is
    // called.
    if (CommonNetwork::Instance()) SendHeartTick(true);
}

void CommonHeartTick::OnFrame() {
    // The dispatcher may have been made after this component woke.
    EnsureSubscribed();
    Check(engine::Clock::Delta());
}

void CommonHeartTick::OnDestroy() {
    if (auto* hub = m_subscribed_to.Get()) hub->OnSyncDateTimeData.Unsubscribe(m_ticket);
    m_subscribed_to.Reset();
}

void CommonHeartTick::EnsureSubscribed() {
    if (m_subscribed_to) return;
    auto* hub = NetworkDispatcher::Instance();
    if (!hub) return;
    m_subscribed_to = hub;
    m_ticket = hub->OnSyncDateTimeData.Subscribe([this] { OnSyncDateTimeData(); });
}

void CommonHeartTick::SendHeartTick(bool) {
    if (auto* hub = NetworkDispatcher::Instance()) {
        hub->SubmitSyncDateTime();
        hub->SubmitSyncDateTimeMsg();
    }
    m_last_send_tick = engine::Clock::NowMillis();
}

void CommonHeartTick::OnSyncDateTimeData() {
    if (auto* controller = CommonNetwork::Instance()) controller->CloseConnecting();
    m_last_receive_tick = engine::Clock::NowMillis();
    if (auto* panel = screens::UITipPanel::Instance()) panel->ClosePanelByMySelf(true);
}

void CommonHeartTick::Check(float delta) {
    if (!m_last_send_tick) return;  // no beat yet
    m_tick_time += double(delta);
    if (m_tick_time < double(battle::GameManage2d::HeartTickTime)) return;
    // Starts again from zero, so the overshoot is not carried: a check at 15.2 seconds puts the
    // next one 15 seconds later.
    m_tick_time = 0.0;
    const double silence = double(engine::Clock::NowMillis() - m_last_receive_tick) / 1000.0;
    if (silence >= battle::GameManage2d::HeartTimeOut) {
        // Shown again at every later check until a reply comes; no beat is sent.
        framework::MessageExtension::DisplayMessage("和游戏服服务器断开连接");
        if (auto* panel = screens::UITipPanel::Instance()) {
            panel->OpenPanel("断线提示", "非常抱歉,和游戏服服务器断开连接", screens::TianChuangEnumType::Net);
        }
        return;
    }
    // With a 15-second beat, a last reply at 0.1 s is 14.9 s old at the 15 s check, so no tip
    // shows; at 30 s it is 29.9 s old and the tip appears with another beat.
    if (silence >= double(battle::GameManage2d::HeartTickTime)) {
        if (auto* controller = CommonNetwork::Instance()) controller->ShowConnecting("尝试重连中...");
        SendHeartTick(false);
        return;
    }
    // A new beat goes out only once the previous one is answered; otherwise the next check
    // decides.
    if (m_last_receive_tick > *m_last_send_tick) SendHeartTick(false);
}

}  // namespace arpg::net
