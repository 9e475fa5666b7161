#include "platform/headless/HeadlessPlatform.h"

#include "formats/ContentFile.h"
#include "platform/VirtualKeys.h"

HeadlessPlatform::HeadlessPlatform(const std::string& fontPath) : textWanted_(!fontPath.empty()) {
    if (!textWanted_) return;
    ContentFile font = ReadContentFile(fontPath, ContentCap::Font);
    if (font.Ok()) text_.Open(std::move(font.Bytes));
}

bool HeadlessPlatform::UseFont(std::vector<uint8_t> font) {
    // Without text the font is still judged, so the game sees the answer a window would give.
    if (!textWanted_) return TtfText().Open(std::move(font));
    return text_.Open(std::move(font));
}

namespace {
// Desktops do not repeat the modifier keys.
bool Repeats(int vk) {
    return vk != Key::Shift && vk != Key::Control && vk != Key::Alt;
}
} // namespace

void HeadlessPlatform::HoldKeys(const std::set<int>& keys) {
    for (int vk = 0; vk < 256; ++vk) {
        const bool hold = keys.count(vk) != 0;
        if (hold && !keys_.Held(vk)) {
            keys_.Press(vk);
            keyDowns_.push_back(vk);
            if (Repeats(vk)) {
                repeating_ = vk;
                nextRepeat_ = now_ + kRepeatDelayMs;
            }
        } else if (!hold) {
            keys_.Release(vk);
        }
    }
}

void HeadlessPlatform::TapKey(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return;
    keys_.Press(virtualKey);
    keys_.Release(virtualKey);
    keyDowns_.push_back(virtualKey);
    if (virtualKey == repeating_) repeating_ = -1;
}

void HeadlessPlatform::Delay(uint32_t ms) {
    const uint32_t step = ms == 0 ? 1 : ms; // time always moves, so every wait ends
    now_ += step;
    SleptMs += step;
    Audio.Advance(step);
}

void HeadlessPlatform::SleepUntilTick(uint32_t tick) {
    const auto ahead = static_cast<int32_t>(tick - now_);
    if (ahead > 0) Delay(static_cast<uint32_t>(ahead));
}

bool HeadlessPlatform::PumpEvents() {
    if (focusLossPending_) {
        focusLossPending_ = false;
        focusLost_ = true;
        keys_.ReleaseAll(); // as the real window does: keys let go elsewhere must not stay down
    }
    // The repeats that fell due while the clock moved on, as the window system queues them.
    if (repeating_ >= 0 && !keys_.Held(repeating_)) repeating_ = -1;
    for (; repeating_ >= 0 && static_cast<int32_t>(now_ - nextRepeat_) >= 0; nextRepeat_ += kRepeatEveryMs)
        keyDowns_.push_back(repeating_);
    while (!keyDowns_.empty()) {
        const int vk = keyDowns_.front();
        keyDowns_.pop_front();
        // A key set aside since it was queued is not passed on.
        if (listener_ && !keys_.Ignored(vk)) listener_->OnKeyDown(vk);
    }
    return !closed_;
}

bool HeadlessPlatform::ReadJoystick(int id, JoystickReading& reading) {
    if (id < 0 || id >= JoyDevices || id > 1 || !JoyReadable[id]) return false;
    reading = Joy;
    return true;
}

void HeadlessPlatform::Present(const Surface&) {
    ++Presents;
}

void HeadlessPlatform::DrawText(Surface& target, int x, int y, int sizePoints, uint32_t colour,
                                std::string_view utf8) {
    text_.Draw(target, x, y, sizePoints, colour, utf8);
}
