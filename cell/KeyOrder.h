#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

// The order in which the player's keys reach the board.
//
// A cell answers a key at its release, with keys of its own (a Tab after a
// digit) that move the keyboard on. A typist's next key often comes before
// that: pressed while the last is still held, or between its release and the
// handling of its Tab. Delivered at once, it would land in the cell the last
// key is leaving, where the cell's tidy cuts it away. So a key that reaches a
// cell while an earlier key is unanswered waits, and is delivered after it, in
// the order the player typed, to wherever the earlier key took the keyboard.
//
// A key is unanswered from the press a cell will answer (any key but a
// modifier or a command's) until its release, and then until the keys that
// release posted have been handled (an answer that posts none is handled in
// its turn all the same). Modifiers are held across other keys and
// never hold one back; the release of the key held is the very event that
// answers it, and never waits. Once one key waits, every key that reaches a
// cell waits behind it, and so does the release of a waiting press wherever it
// is delivered (say, to the "Solved!" box the key before it brought up).
//
// Keys are told apart by an id (the key's scan code, or its Qt key where there
// is none). Payload is what the caller delivers later; this class only decides.
struct KeyStroke {
    enum Kind { Press, Release };
    Kind kind = Press;
    unsigned id = 0;
    bool modifier = false;
    bool autoRepeat = false;
};

template <typename Payload> class KeyOrder
{
public:
    // A key event reaching the board now; atCell says whether it goes to a
    // cell. Returns whether it may be delivered now; otherwise it is kept, with
    // payload, until next() hands it back.
    bool offer(const KeyStroke &stroke, bool atCell, Payload payload)
    {
        if (mayPass(stroke, atCell)) {
            if (stroke.kind == KeyStroke::Release && !stroke.autoRepeat && held_ == stroke.id)
                held_.reset();
            return true;
        }
        waiting_.emplace_back(stroke, std::move(payload));
        return false;
    }

    // A cell took the press of key id, which it will answer at its release.
    void pressTaken(unsigned id) { held_ = id; }
    // A cell answered a release, and the keys it posted are on their way.
    void answerPosted() { ++answering_; }
    // The keys an answer posted have been handled.
    void answerHandled()
    {
        if (answering_ > 0)
            --answering_;
    }
    // The keyboard left the program: the release of a key held will not come.
    void keyboardLost() { held_.reset(); }

    // The next waiting key that may now be delivered, if any; the caller
    // delivers it, and asks again until there is none.
    std::optional<Payload> next()
    {
        if (answering_ > 0 || waiting_.empty())
            return std::nullopt;
        auto chosen = waiting_.begin();
        const KeyStroke &front = chosen->first;
        if (front.kind == KeyStroke::Press && held_ && !front.modifier && held_ != front.id) {
            // The release of the key held answers it, and goes before the
            // presses that wait for that answer.
            chosen = std::find_if(waiting_.begin(), waiting_.end(), [this](const auto &entry) {
                return entry.first.kind == KeyStroke::Release && held_ == entry.first.id;
            });
            if (chosen == waiting_.end())
                return std::nullopt;
        }
        if (chosen->first.kind == KeyStroke::Release && !chosen->first.autoRepeat &&
            held_ == chosen->first.id)
            held_.reset();
        Payload payload = std::move(chosen->second);
        waiting_.erase(chosen);
        return payload;
    }

    bool unanswered() const { return held_.has_value() || answering_ > 0; }
    bool anyWaiting() const { return !waiting_.empty(); }

private:
    bool mayPass(const KeyStroke &stroke, bool atCell) const
    {
        if (stroke.kind == KeyStroke::Release) {
            if (held_ == stroke.id)
                return true;
            if (pressWaiting(stroke.id))
                return false;
            return !atCell || waiting_.empty();
        }
        if (!atCell)
            return true;
        // The key held pressed again: its auto-repeat, which not every platform
        // marks as such.
        if (held_ == stroke.id)
            return true;
        if (!waiting_.empty())
            return false;
        return stroke.modifier || !unanswered();
    }

    // Whether a press of key id waits and its release has not yet come.
    bool pressWaiting(unsigned id) const
    {
        bool pressed = false;
        for (const auto &[stroke, payload] : waiting_) {
            if (stroke.id != id || stroke.autoRepeat)
                continue;
            pressed = stroke.kind == KeyStroke::Press;
        }
        return pressed;
    }

    std::optional<unsigned> held_;
    int answering_ = 0; // answers whose keys are on their way
    std::deque<std::pair<KeyStroke, Payload>> waiting_;
};
