#pragma once
// Screens as states of the one loop. A screen either hands over (the stack is replaced) or calls
// another screen that returns to it later (push and pop). Every change of screen bumps the
// generation, which is how the play frame notices that it has been abandoned: once a routine
// hands over, no later routine of that frame runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Game;

class Screen {
  public:
    virtual ~Screen() = default;
    virtual const char* Name() const = 0;
    // First frame of the screen, before its first Frame().
    virtual void Enter(Game&) {}
    // One frame, after the window system has processed its events.
    virtual void Frame(Game&) = 0;
    // After the frame wait (the music keep-alive of play).
    virtual void AfterWait(Game&) {}
    // A screen this one called has returned.
    virtual void Resume(Game&) {}
    // Frame time in ms: the next frame starts when strictly more than this has passed since the
    // top of the frame. Negative: the next frame starts when input comes (a paused game).
    virtual int PaceMs(const Game&) const = 0;
    // The mouse pointer would only be in the way (a game is running).
    virtual bool HidesPointer(const Game&) const { return false; }
};

class ScreenDriver {
  public:
    // Replaces every screen with these, run in order: each hands over to the next when it returns.
    void HandOver(std::unique_ptr<Screen> screen);
    void HandOverSequence(std::vector<std::unique_ptr<Screen>> screens);
    // Runs screen on top of the current one, which resumes when it returns.
    void Call(std::unique_ptr<Screen> screen);
    // Ends the current screen: its caller resumes, or the next of its sequence starts.
    void Return();
    // Ends everything (the program quits).
    void Clear();

    Screen* Current() const { return stack_.empty() ? nullptr : stack_.back().screen.get(); }
    // Whether the current screen has started (a called or handed-over screen starts in the next frame).
    bool CurrentEntered() const { return !stack_.empty() && stack_.back().entered; }
    // The screen the current one returns to, or none when it was handed over.
    Screen* Caller() const {
        return stack_.size() >= 2 && stack_[stack_.size() - 2].entered
                   ? stack_[stack_.size() - 2].screen.get()
                   : nullptr;
    }
    bool Holds(const Screen* screen) const {
        for (const Entry& e : stack_)
            if (e.screen.get() == screen) return true;
        return false;
    }
    bool Empty() const { return stack_.empty(); }
    // Bottom to top: the screens waiting to resume, then the current one.
    std::vector<const char*> StackNames() const {
        std::vector<const char*> names;
        for (const Entry& e : stack_) names.push_back(e.screen->Name());
        return names;
    }
    uint64_t Generation() const { return generation_; }
    // Told at every change of screen, the moment it happens: the screen that was current and the
    // one that is now (either may be none). Finished screens live until the frame has unwound.
    void WhenChanged(std::function<void(const Screen* from, const Screen* to)> listener) {
        changed_ = std::move(listener);
    }

    // Runs one frame of the current screen (entering or resuming it first as needed).
    void RunFrame(Game& game);

  private:
    struct Entry {
        std::unique_ptr<Screen> screen;
        bool entered = false;
        bool resume = false;
    };
    std::vector<Entry> stack_; // back is current
    // Screens finished this frame stay alive until the frame has unwound.
    std::vector<std::unique_ptr<Screen>> retired_;
    uint64_t generation_ = 0;
    std::function<void(const Screen*, const Screen*)> changed_;
    void Changed(const Screen* from);
    void Retire();
};
