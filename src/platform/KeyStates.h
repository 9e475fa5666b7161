#pragma once
// Keys by Windows virtual-key code with the asynchronous-query meaning: "down now, or pressed
// since the last query of this key". Both backends keep their keyboard in one of these.
//
// A key can be set aside (Ignore): a key held on from one screen into the next must not act in
// the new one, neither by its state nor by its repeats, until it is let go and pressed again.
#include <array>
#include <cstdint>

class KeyStates {
  public:
    // A new press (not a repeat): the key acts again even if it was set aside.
    void Press(int vk) {
        if (!Valid(vk)) return;
        held_[vk] = true;
        ignored_[vk] = false;
        pressedSinceQuery_[vk] = true;
    }
    void Release(int vk) {
        if (!Valid(vk)) return;
        held_[vk] = false;
        ignored_[vk] = false;
    }
    void ReleaseAll() {
        held_.fill(false);
        ignored_.fill(false);
    }
    // Down now, whether set aside or not.
    bool Held(int vk) const { return Valid(vk) && held_[vk]; }
    // Every key down now is set aside until released; what it did before is forgotten.
    void IgnoreHeld() {
        for (int vk = 0; vk < 256; ++vk)
            if (held_[vk]) {
                ignored_[vk] = true;
                pressedSinceQuery_[vk] = false;
            }
    }
    // Set aside: its state reads as up and its repeats are not passed on.
    bool Ignored(int vk) const { return Valid(vk) && ignored_[vk]; }

    // Bit 15: down now; bit 0: pressed since the previous query. The query clears bit 0.
    int16_t Query(int vk) {
        if (!Valid(vk) || ignored_[vk]) return 0;
        int result = held_[vk] ? 0x8000 : 0;
        if (pressedSinceQuery_[vk]) result |= 1;
        pressedSinceQuery_[vk] = false;
        return static_cast<int16_t>(static_cast<uint16_t>(result));
    }

  private:
    static bool Valid(int vk) { return vk >= 0 && vk < 256; }
    std::array<bool, 256> held_{};
    std::array<bool, 256> pressedSinceQuery_{};
    std::array<bool, 256> ignored_{};
};
