#pragma once
#include "engine/base/behaviour.h"
#include <string>
#include <vector>

namespace eng {

class Text;

// Reveals a text label letter by letter: each letter fades in and grows from startScale to
// full size over letterDuration, letterDelay after the one before it, on scaled time. The
// label is the Text on the same object, or the first one below it.
//
// The front end draws the label's text with letters(): one entry per UTF-8 code point of the
// label's text, line breaks and spaces included (a letter without an entry is drawn fully).
// A disabled animator shows the whole text and animates nothing.
class LetterAnimator : public Behaviour {
  public:
    static void describe(TypeBuilder<LetterAnimator>& t);
    struct Letter {
        float alpha = 1;
        float scale = 1;
    };

    // The text to reveal; empty reveals the label's own text.
    std::string text;
    float letterDelay = 0.08f;
    float letterDuration = 0.3f;
    float startScale = 0.5f;
    bool autoPlay = true;      // reveals when first enabled
    bool playOnEnable = false; // reveals again each time it is enabled

    // Sets the text. On a template the clones copy it; on a live, enabled animator the
    // reveal starts again with the new text.
    void setText(std::string t);
    // Puts the text on the label and reveals it from the first letter.
    void play();
    // Shows every letter at once.
    void showAll();
    bool playing() const { return playing_; }
    const std::vector<Letter>& letters() const { return letters_; }
    // Letters that can be seen at all (alpha above 0).
    size_t visibleLetters() const;
    // From the first letter starting to the last one fully shown.
    float duration() const;

    void onEnabled() override;
    void onDisabled() override;
    void tick() override;

  private:
    Text* label() const;
    void update();

    std::vector<Letter> letters_;
    float elapsed_ = 0;
    bool playing_ = false, played_ = false;
};

// Number of UTF-8 code points in s (a stray continuation byte counts as one).
size_t countLetters(const std::string& s);

} // namespace eng
