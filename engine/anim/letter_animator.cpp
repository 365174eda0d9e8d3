/*
 * Keeps an alpha and a scale for each letter of a label and advances them from the time since
 * play(). play() sizes the list from the label's text and each tick recomputes every entry from
 * the elapsed time, so no error builds up. The letters are counted only when the reveal starts or
 * is shown whole, not on each tick.
 */
#include "engine/anim/letter_animator.h"
#include "engine/anim/ease.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/base/scene.h"
#include "engine/ui/text.h"
#include <algorithm>

namespace eng {

void LetterAnimator::describe(TypeBuilder<LetterAnimator>& t) {
    t.field("text", &LetterAnimator::text)
        .field("letterDelay", &LetterAnimator::letterDelay)
        .field("letterDuration", &LetterAnimator::letterDuration)
        .field("startScale", &LetterAnimator::startScale)
        .field("autoPlay", &LetterAnimator::autoPlay)
        .field("playOnEnable", &LetterAnimator::playOnEnable)
        .method("Play", &LetterAnimator::play);
}

size_t countLetters(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the sequence: "a" followed by a three-byte character
        // is 4 bytes and counts as 2. An invalid lead byte advances by one, so the loop always
        // ends.
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xe  ? 3
                     : (c >> 3) == 0x1e ? 4
                                        : 1;
        i += len;
    }
    return n;
}

Text* LetterAnimator::label() const {
    if (Text* t = object().get<Text>()) return t;
    return object().getInChildren<Text>(true);
}

void LetterAnimator::setText(std::string t) {
    text = std::move(t);
    if (activeAndEnabled()) play();
}

void LetterAnimator::play() {
    Text* l = label();
    if (l && !text.empty()) l->text = text;
    letters_.assign(countLetters(l ? l->text : text), Letter{0, startScale});
    elapsed_ = 0;
    playing_ = played_ = true;
    // Sets the first frame's values at once, and ends the reveal straight away when there are no
    // letters.
    update();
}

void LetterAnimator::showAll() {
    Text* l = label();
    if (l && !text.empty()) l->text = text;
    letters_.assign(countLetters(l ? l->text : text), Letter{});
    playing_ = false;
}

size_t LetterAnimator::visibleLetters() const {
    return static_cast<size_t>(std::count_if(letters_.begin(), letters_.end(),
                                             [](const Letter& l) { return l.alpha > 0; }));
}

float LetterAnimator::duration() const {
    if (letters_.empty()) return 0;
    return letterDelay * static_cast<float>(letters_.size() - 1) + letterDuration;
}

void LetterAnimator::onEnabled() {
    // played_ is never cleared, so autoPlay alone reveals once, while playOnEnable does so every
    // time.
    if (playOnEnable || (autoPlay && !played_)) play();
}

void LetterAnimator::onDisabled() {
    showAll();
}

void LetterAnimator::tick() {
    if (!playing_) return;
    elapsed_ += scene().time().deltaTime;
    update();
}

void LetterAnimator::update() {
    for (size_t i = 0; i < letters_.size(); ++i) {
        float start = letterDelay * static_cast<float>(i);
        // With delay 0.08 and duration 0.3, letter 2 starts at 0.16; at 0.31 its p is 0.5, eased
        // to 0.75, so a startScale of 0.5 gives scale 0.875. A zero duration would divide by zero,
        // so the letter then appears whole at its start time.
        float p = letterDuration > 0  ? (elapsed_ - start) / letterDuration
                  : elapsed_ >= start ? 1
                                      : 0;
        float e = applyEase(Ease::OutQuad, std::clamp(p, 0.0f, 1.0f));
        letters_[i] = {e, startScale + (1 - startScale) * e};
    }
    if (elapsed_ >= duration()) playing_ = false;
}

} // namespace eng
