/*
 * Keeps the screens as a stack whose back is current and runs one frame of it at a time. Every
 * change goes through Changed, which bumps the generation and tells the listener. RunFrame
 * compares generations so a screen that moves on while entering gets no Frame. Ended screens wait
 * in retired_ until the next RunFrame, so one that ends itself mid-frame outlives its own
 * unwinding code.
 */
#include "core/ScreenDriver.h"

void ScreenDriver::HandOver(std::unique_ptr<Screen> screen) {
    std::vector<std::unique_ptr<Screen>> one;
    one.push_back(std::move(screen));
    HandOverSequence(std::move(one));
}

void ScreenDriver::HandOverSequence(std::vector<std::unique_ptr<Screen>> screens) {
    const Screen* from = Current();
    Retire();
    // Stored in reverse, so the first of the sequence is on top.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        stack_.push_back(Entry{std::move(*it), false, false});
    Changed(from);
}

void ScreenDriver::Changed(const Screen* from) {
    ++generation_;
    if (changed_) changed_(from, Current());
}

void ScreenDriver::Call(std::unique_ptr<Screen> screen) {
    const Screen* from = Current();
    stack_.push_back(Entry{std::move(screen), false, false});
    Changed(from);
}

void ScreenDriver::Return() {
    const Screen* from = Current();
    if (!stack_.empty()) {
        retired_.push_back(std::move(stack_.back().screen));
        stack_.pop_back();
        // Only a caller that was already entered resumes; an unentered screen below, such as the
        // next of a handed-over sequence, gets Enter on its first frame instead.
        if (!stack_.empty() && stack_.back().entered) stack_.back().resume = true;
    }
    Changed(from);
}

void ScreenDriver::Clear() {
    const Screen* from = Current();
    Retire();
    Changed(from);
}

void ScreenDriver::Retire() {
    for (auto& e : stack_) retired_.push_back(std::move(e.screen));
    stack_.clear();
}

void ScreenDriver::RunFrame(Game& game) {
    // Ended screens are freed here, once no code of theirs can still be running.
    retired_.clear();
    if (stack_.empty()) return;
    const uint64_t before = generation_;
    Entry& top = stack_.back();
    Screen* screen = top.screen.get();
    if (!top.entered) {
        top.entered = true;
        screen->Enter(game);
    } else if (top.resume) {
        top.resume = false;
        screen->Resume(game);
    }
    if (generation_ != before) return; // entering already moved on
    screen->Frame(game);
}
