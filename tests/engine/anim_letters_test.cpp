/*
 * Checks the letter-by-letter reveal: text set on a template, an animator switched off midway, new
 * text on a live animator, and the counting of letters in UTF-8 text. The reveal tests instantiate
 * their own clone and move time forward by hand, so the expected letter states follow from the
 * elapsed seconds.
 */
#include "engine/anim/letter_animator.h"
#include "engine/engine.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include <gtest/gtest.h>

using namespace eng;

namespace {
struct Letters : ::testing::Test {
    static WorldConfig config() {
        WorldConfig c = Harness::defaults();
        c.assetRoot = GD_TEST_DATA;
        return c;
    }
    Harness h{config()};
    // Loaded through this test's own world: one test changes the template's text, while another
    // relies on the authored one.
    std::shared_ptr<Template> tmpl = h.world().assets().load<Template>("anim/WinText");
};
} // namespace

TEST_F(Letters, TextSetOnTheTemplateIsRevealedByTheClone) {
    ASSERT_TRUE(tmpl);
    tmpl->root->get<LetterAnimator>()->setText("胜利了!");
    EXPECT_EQ(tmpl->root->get<Text>()->text, "authored"); // a template runs nothing

    Object* clone = h.world().instantiate(*tmpl);
    auto* a = clone->get<LetterAnimator>();
    EXPECT_EQ(clone->get<Text>()->text, "胜利了!");
    ASSERT_EQ(a->letters().size(), 4u);
    EXPECT_EQ(a->visibleLetters(), 0u);
    EXPECT_TRUE(a->playing());

    h.run(0.15f); // letter 0 three quarters in, letter 1 a quarter in
    // Letters start 0.1 s apart and take 0.2 s each, so 0.15 s is 0.75 of letter 0 and 0.25 of
    // letter 1; letter 2 starts only at 0.2 s.
    EXPECT_EQ(a->visibleLetters(), 2u);
    EXPECT_GT(a->letters()[0].alpha, a->letters()[1].alpha);
    EXPECT_LT(a->letters()[1].scale, 1);
    h.run(0.4f);
    // Four letters need 3 × 0.1 + 0.2 = 0.5 s, and 0.55 s have passed.
    EXPECT_EQ(a->visibleLetters(), 4u);
    EXPECT_FALSE(a->playing());
    EXPECT_EQ(a->letters()[3].alpha, 1);
    EXPECT_EQ(a->letters()[3].scale, 1);
}

TEST_F(Letters, SwitchedOffShowsTheWholeTextAndStaysStill) {
    Object* clone = h.world().instantiate(*tmpl);
    auto* a = clone->get<LetterAnimator>();
    h.run(0.1f);
    // Eight letters need 7 × 0.1 + 0.2 = 0.9 s, so at 0.1 s this interrupts the reveal.
    a->setEnabled(false);
    EXPECT_FALSE(a->playing());
    EXPECT_EQ(a->visibleLetters(), 8u); // "authored"
    for (auto& l : a->letters()) {
        EXPECT_EQ(l.alpha, 1);
        EXPECT_EQ(l.scale, 1);
    }
    a->setEnabled(true); // revealed once already, and not asked to replay on enable
    EXPECT_EQ(a->visibleLetters(), 8u);
}

TEST_F(Letters, SettingTheTextOfALiveAnimatorRestartsTheReveal) {
    Object* clone = h.world().instantiate(*tmpl);
    auto* a = clone->get<LetterAnimator>();
    // Well past the 0.9 s the authored text needs, so the new text meets a finished reveal.
    h.run(2);
    a->setText("ab");
    EXPECT_EQ(clone->get<Text>()->text, "ab");
    EXPECT_EQ(a->visibleLetters(), 0u);
    // Two letters: 0.1 s until the second starts plus its own 0.2 s.
    EXPECT_FLOAT_EQ(a->duration(), 0.3f);
}

TEST(LetterCount, CountsCodePointsNotBytes) {
    // The emoji takes four bytes in UTF-8 but counts once; the space and the newline count as
    // letters too.
    struct Case {
        const char* text;
        size_t letters;
    } cases[] = {{"", 0}, {"abc", 3}, {"胜利", 2}, {"a 胜\n!", 5}, {"😀x", 2}};
    for (auto& c : cases)
        EXPECT_EQ(countLetters(c.text), c.letters) << c.text;
}
