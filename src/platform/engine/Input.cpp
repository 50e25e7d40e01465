/*
 * Collects fed input in a queue and applies it once a frame, so the reads between two BeginFrame
 * calls see one unchanging picture of buttons, axes, pointer and touches. The feeding methods only
 * append a Fed entry; BeginFrame first ages last frame's state, then replays the entries in the
 * order they were fed. Buttons, keys and mouse buttons share the same sets, kept apart by a name
 * prefix. Multi-touch and cursor settings skip the queue and change at once. The state belongs to
 * the current Context, not to the Input class, which has only static methods.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "platform/engine/Context.h"

namespace arpg::engine {

namespace {

// One queued event. Only the fields its kind needs carry meaning; the rest stay at zero or empty.
struct Fed {
    enum class Kind { Press, Release, Axis, Pointer, TouchDown, TouchMove, TouchUp, TouchCancel };
    static Fed Named(Kind k, std::string n, float v = 0.0f) { return {k, std::move(n), v, 0, {}}; }
    Kind kind;
    std::string name;  // button/key (prefixed "b:", "k:", "m:") or axis
    float value = 0.0f;
    int32_t finger = 0;
    Vec2 position;
};

struct InputState {
    std::vector<Fed> queue;
    // `held` lasts from press to release, while `down` and `up` are emptied by each BeginFrame and
    // so describe one frame only.
    std::set<std::string, std::less<>> held, down, up;
    // `previousAxes` is the picture from before this frame's events; comparing it with `axes` is
    // what gives an axis its down and up edges.
    std::map<std::string, float, std::less<>> axes, previousAxes;
    Vec2 pointer;
    std::vector<Touch> touches;  // in the order they began
    bool multiTouch = true;
    CursorLock lock = CursorLock::None;
    bool cursorVisible = true;
};

InputState& S() {
    return Context::Current().Get<InputState>(Service::Input);
}

// Key names are matched without regard to case: "Return" and "return" are one key.
std::string KeyName(std::string_view key) {
    std::string out = "k:";
    for (char c : key)
        out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string ButtonName(std::string_view b) {
    // Unlike keys, button names keep their case: "Fire1" and "fire1" are two buttons.
    return "b:" + std::string(b);
}
std::string MouseName(int b) {
    return "m:" + std::to_string(b);
}

bool Has(const std::set<std::string, std::less<>>& set, const std::string& name) {
    return set.count(name) > 0;
}

// An axis that was never fed reads as 0, and asking for it adds no entry.
float AxisValue(const std::map<std::string, float, std::less<>>& axes, std::string_view axis) {
    auto it = axes.find(axis);
    return it == axes.end() ? 0.0f : it->second;
}

// The pointer is into the touch list, so it must not be kept past a push_back or erase.
Touch* FindTouch(int32_t finger) {
    for (auto& t : S().touches) {
        if (t.fingerId == finger) return &t;
    }
    return nullptr;
}

}  // namespace

float Input::GetAxis(std::string_view axis) {
    return AxisValue(S().axes, axis);
}
float Input::GetAxisRaw(std::string_view axis) {
    const float v = AxisValue(S().axes, axis);
    // Keeps only the sign: 0.2 gives 1, -0.7 gives -1.
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

// A button of an axis's name is held while that axis is off zero.
bool Input::GetButton(std::string_view button) {
    return Has(S().held, ButtonName(button)) || AxisValue(S().axes, button) != 0.0f;
}
bool Input::GetButtonDown(std::string_view button) {
    // The axis edge is a step off exactly zero. Going from 0 to 0.3 counts as down; going from 0.3
    // to -0.3 in one frame counts as neither down nor up.
    return Has(S().down, ButtonName(button)) ||
           (AxisValue(S().axes, button) != 0.0f && AxisValue(S().previousAxes, button) == 0.0f);
}
bool Input::GetButtonUp(std::string_view button) {
    return Has(S().up, ButtonName(button)) ||
           (AxisValue(S().axes, button) == 0.0f && AxisValue(S().previousAxes, button) != 0.0f);
}
bool Input::GetKey(std::string_view key) {
    return Has(S().held, KeyName(key));
}
bool Input::GetKeyDown(std::string_view key) {
    return Has(S().down, KeyName(key));
}
bool Input::GetKeyUp(std::string_view key) {
    return Has(S().up, KeyName(key));
}
bool Input::GetMouseButton(int button) {
    return Has(S().held, MouseName(button));
}
bool Input::GetMouseButtonDown(int button) {
    return Has(S().down, MouseName(button));
}
bool Input::GetMouseButtonUp(int button) {
    return Has(S().up, MouseName(button));
}
Vec2 Input::PointerPosition() {
    return S().pointer;
}

int Input::TouchCount() {
    // Turning multi-touch off hides the later touches but keeps tracking them, so they show again
    // when it is turned back on.
    const int n = int(S().touches.size());
    return S().multiTouch ? n : std::min(n, 1);
}
const Touch* Input::GetTouch(int index) {
    // Bounded by TouchCount, not by the list's size: with multi-touch off, index 1 gives null even
    // while two fingers are down. The pointer returned is good only until the next BeginFrame,
    // which may erase or add touches.
    if (index < 0 || index >= TouchCount()) return nullptr;
    return &S().touches[size_t(index)];
}
std::vector<Touch> Input::Touches() {
    return {S().touches.begin(), S().touches.begin() + TouchCount()};
}
bool Input::MultiTouchEnabled() {
    return S().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}
CursorLock Input::CursorLockState() {
    return S().lock;
}
void Input::SetCursorLockState(CursorLock lock) {
    S().lock = lock;
}
bool Input::CursorVisible() {
    return S().cursorVisible;
}
void Input::SetCursorVisible(bool visible) {
    S().cursorVisible = visible;
}

void Input::SetAxis(std::string_view axis, float value) {
    // NaN would pass through the clamp and then compare as unequal to zero, leaving the axis's
    // button held. Infinities also become 0 here rather than 1 or -1.
    if (!std::isfinite(value)) value = 0.0f;
    S().queue.push_back(Fed::Named(Fed::Kind::Axis, std::string(axis), std::clamp(value, -1.0f, 1.0f)));
}
void Input::PressButton(std::string_view b) {
    S().queue.push_back(Fed::Named(Fed::Kind::Press, ButtonName(b)));
}
void Input::ReleaseButton(std::string_view b) {
    S().queue.push_back(Fed::Named(Fed::Kind::Release, ButtonName(b)));
}
void Input::PressKey(std::string_view k) {
    S().queue.push_back(Fed::Named(Fed::Kind::Press, KeyName(k)));
}
void Input::ReleaseKey(std::string_view k) {
    S().queue.push_back(Fed::Named(Fed::Kind::Release, KeyName(k)));
}
void Input::PressMouse(int b) {
    S().queue.push_back(Fed::Named(Fed::Kind::Press, MouseName(b)));
}
void Input::ReleaseMouse(int b) {
    S().queue.push_back(Fed::Named(Fed::Kind::Release, MouseName(b)));
}
void Input::MovePointer(Vec2 p) {
    S().queue.push_back({Fed::Kind::Pointer, {}, 0.0f, 0, p});
}
void Input::TouchDown(int32_t f, Vec2 p) {
    S().queue.push_back({Fed::Kind::TouchDown, {}, 0.0f, f, p});
}
void Input::TouchMove(int32_t f, Vec2 p) {
    S().queue.push_back({Fed::Kind::TouchMove, {}, 0.0f, f, p});
}
void Input::TouchUp(int32_t f) {
    S().queue.push_back({Fed::Kind::TouchUp, {}, 0.0f, f, {}});
}
void Input::TouchCancel(int32_t f) {
    S().queue.push_back({Fed::Kind::TouchCancel, {}, 0.0f, f, {}});
}

// Ageing must come before the replay: the edges, the axis snapshot and the touch phases are reset
// first, so that what the queue adds belongs to this frame.
void Input::BeginFrame() {
    InputState& s = S();
    s.down.clear();
    s.up.clear();
    // Taken before any Axis event is applied. Several values for one axis in one batch leave just
    // the last, so 0, 1, 0 shows no edge.
    s.previousAxes = s.axes;
    // Touches that ended last frame are gone; the rest hold still until moved.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<Fed> queue;
    // Leaves the shared queue empty, so no event is applied twice.
    queue.swap(s.queue);
    for (const Fed& f : queue) {
        switch (f.kind) {
            case Fed::Kind::Press:
                // A press of something already held sets no new down edge, so repeated presses are
                // harmless to GetKeyDown and its like. Press and release in one batch give down
                // and up together, with held false.
                if (s.held.insert(f.name).second) s.down.insert(f.name);
                break;
            case Fed::Kind::Release:
                // Releasing what was not held is ignored and gives no up edge.
                if (s.held.erase(f.name) > 0) s.up.insert(f.name);
                break;
            case Fed::Kind::Axis:
                s.axes[f.name] = f.value;
                break;
            case Fed::Kind::Pointer:
                s.pointer = f.position;
                break;
            case Fed::Kind::TouchDown:
                // A finger id has at most one entry. A second down for a tracked finger restarts
                // it in its place in the order instead of adding a duplicate that FindTouch would
                // never reach.
                if (Touch* t = FindTouch(f.finger)) {
                    *t = {f.finger, f.position, {}, TouchPhase::Began};
                } else {
                    s.touches.push_back({f.finger, f.position, {}, TouchPhase::Began});
                }
                break;
            case Fed::Kind::TouchMove:
                if (Touch* t = FindTouch(f.finger); t && t->phase != TouchPhase::Ended) {
                    // Moves add up within a frame: from x 10 to 12 and then to 15 gives a delta of
                    // 5, not 3.
                    t->deltaPosition += f.position - t->position;
                    t->position = f.position;
                    // A touch that began this frame stays Began even if it also moved; its
                    // position and delta still take the move.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case Fed::Kind::TouchUp:
                // The touch stays in the list at its last position for this frame, so readers can
                // see the end; the next BeginFrame removes it.
                if (Touch* t = FindTouch(f.finger)) t->phase = TouchPhase::Ended;
                break;
            case Fed::Kind::TouchCancel:
                if (Touch* t = FindTouch(f.finger)) t->phase = TouchPhase::Canceled;
                break;
        }
    }
}

}  // namespace arpg::engine
