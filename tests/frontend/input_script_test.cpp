/*
 * Checks the text format for scripted input, from parsing through to what an input object reports.
 * A string is parsed into events kept in frame order, and each test then looks at those events
 * directly or hands them to an Input one frame at a time. Delivery for a frame comes first, then
 * beginFrame, and only then are the pointer and back states read. The rest covers refusals:
 * malformed lines and paths that are not regular files must throw ScriptError, mostly with the
 * wording checked too.
 */
#include "engine/app/input_script.h"
#include "engine/io_temp_dir.h"
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using eng::Input;
using eng::Vec2;
using eng::sdl::InputScript;
using eng::sdl::ScriptError;
using eng::sdl::ScriptEvent;

TEST(InputScript, ReadsEveryKindSkippingCommentsAndBlankLines) {
    InputScript s = InputScript::parse("# a tap and a drag\n"
                                       "\n"
                                       "3 down 10 20\n"
                                       "  4 move 15.5 20   # dragging\n"
                                       "5 up 30 20\n"
                                       "7 wheel 0 -1\n"
                                       "9 back\n"
                                       "1 move 1 1\n");
    // An assert rather than an expect, since the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(s.events().size(), 6u);
    // Kept in frame order, whatever the order of the lines.
    EXPECT_EQ(s.events()[0].frame, 1);
    // The frame 1 move, written last, sorts to index 0, so the frame 3 press lands at index 1 and
    // the frame 9 back at index 5.
    EXPECT_EQ(s.events()[1].kind, ScriptEvent::Down);
    EXPECT_EQ(s.events()[1].value, (Vec2{10, 20}));
    EXPECT_EQ(s.events()[2].value, (Vec2{15.5f, 20}));
    EXPECT_EQ(s.events()[4].kind, ScriptEvent::Wheel);
    EXPECT_EQ(s.events()[5].kind, ScriptEvent::Back);
}

TEST(InputScript, DeliversEachEventToItsFrame) {
    InputScript s = InputScript::parse("0 down 5 6\n2 up 7 8\n2 back\n");
    Input in;
    s.deliver(0, in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    EXPECT_EQ(in.pointerPosition(), (Vec2{5, 6}));
    // Frame 1 has no event of its own: the press carries over as held, while pointerDown lasts for
    // the one frame it began in.
    s.deliver(1, in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerDown());
    // Two lines share frame 2, and both must take effect in the same beginFrame.
    s.deliver(2, in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerUp());
    EXPECT_TRUE(in.backReleased());
    EXPECT_EQ(in.pointerPosition(), (Vec2{7, 8}));
}

TEST(InputScript, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        // A fragment to be found anywhere in the message, so a case can pin the line number or
        // just the complaint.
        const char* expect;
    };
    const Case cases[] = {
        {"0 down 1 2\nx down 1 2\n", "script:2: expected a frame number"},
        {"-1 down 1 2\n", "script:1: expected a frame number"},
        {"0 tap 1 2\n", "unknown event \"tap\""},
        {"0 down 1\n", "expected two numbers after \"down\""},
        {"0 move 1 y\n", "expected two numbers"},
        {"0 back 3\n", "unexpected \"3\""},
        {"0\n", "unknown event \"\""},
        {"0 up 1 2 3\n", "unexpected \"3\""},
        {"0 wheel nan 1\n", "expected two numbers"},
        {"0 key tab down\n", "unknown key \"tab\""},
        {"0 key space\n", "expected down or up after the key"},
        {"0 button z up\n", "unknown button \"z\""},
        {"0 button a press\n", "expected down or up after the button"},
        {"0 key space down now\n", "unexpected \"now\""},
    };
    for (const Case& c : cases) {
        try {
            InputScript::parse(c.text, "script");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}

TEST(InputScript, KeysAndButtonsHoldOrGoBack) {
    InputScript s = InputScript::parse("0 key space down\n"
                                       "1 button a down\n"
                                       "2 key space up\n"
                                       "3 button a up\n"
                                       "4 key escape down\n"
                                       "4 key escape up\n"
                                       "5 button b down\n"
                                       "5 button b up\n"
                                       "6 key enter down\n"
                                       "6 button back up\n");
    // The back keys' presses are nothing; their releases are the back key.
    ASSERT_EQ(s.events().size(), 8u);
    // One Input serves all the frames, because a hold begun in one frame has to last into the
    // next.
    Input in;
    struct Frame {
        bool down, held, up, back;
    };
    // Indexed by frame number. Space and A share one hold: it starts with the first press at frame
    // 0 and ends at frame 3, when the last of them is let go.
    const Frame frames[] = {
        {true, true, false, false},  // Space pressed: the screen is held
        {false, true, false, false}, // A joins the hold
        {false, true, false, false}, // Space let go, A still holds
        {false, false, true, false}, // A let go: released
        {false, false, false, true}, // Escape
        {false, false, false, true}, // B
        {true, true, false, true},   // Enter holds, Back goes back
    };
    for (long f = 0; f < 7; ++f) {
        s.deliver(f, in);
        in.beginFrame();
        const Frame& want = frames[f];
        EXPECT_EQ(in.pointerDown(), want.down) << f;
        EXPECT_EQ(in.pointerHeld(), want.held) << f;
        EXPECT_EQ(in.pointerUp(), want.up) << f;
        EXPECT_EQ(in.backReleased(), want.back) << f;
        // A key is never a pointer event: the widgets do not see it.
        EXPECT_TRUE(in.events().empty()) << f;
    }
}

TEST(InputScript, UnreadableFileIsAnError) {
    EXPECT_THROW(InputScript::load("/no/such/input.txt"), ScriptError);
    // A directory exists but still has to be refused.
    EXPECT_THROW(InputScript::load("/tmp"), ScriptError);
}

TEST(InputScript, OnlyRegularFilesAreReadAndAFifoDoesNotHang) {
    TempDir dir;
    std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {fifo, std::string("/dev/null"), dir.str()}) {
        // Opening a FIFO to read can block until a writer appears, so the load runs on its own
        // thread and the test can time it. The async policy matters: a deferred task would never
        // report ready to wait_for.
        auto refused = std::async(std::launch::async, [&] {
            try {
                InputScript::load(file);
                return std::string("accepted");
            } catch (const ScriptError& e) {
                return std::string(e.what());
            }
        });
        if (refused.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "waited on " << file;
            ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)); // a writer lets it go
        }
        // If the load was accepted, the string returned is "accepted", which fails this comparison
        // as well.
        EXPECT_EQ(refused.get(), "the input file \"" + file + "\" is not a regular file");
    }
}

TEST(InputScript, AByteOrderMarkIsSkipped) {
    // The literal is split because a hex escape takes in every hex digit after it: joined, the 3
    // would become part of \xBF.
    InputScript s = InputScript::parse("\xEF\xBB\xBF"
                                       "3 down 10 20\n");
    ASSERT_EQ(s.events().size(), 1u);
    EXPECT_EQ(s.events()[0].frame, 3);
    // Only at the very start.
    EXPECT_THROW(InputScript::parse("1 back\n\xEF\xBB\xBF"
                                    "3 back\n"),
                 ScriptError);
}

TEST(InputScript, TheBadLineIsQuotedCutAndEscaped) {
    struct Case {
        // A std::string, since one case holds a zero byte that would end a plain C string early.
        std::string text;
        std::string expect; // the whole message
    };
    // Control bytes and invalid UTF-8 come out as \x escapes, while a valid multibyte character
    // stays as it is. Long text is cut to 60 characters and "...": the word keeps 60 x's, the
    // quoted line "0 " and 58.
    const Case cases[] = {
        {"0 back x\x1b[31m\n", "script:1: unexpected \"x\\x1b[31m\": \"0 back x\\x1b[31m\""},
        {std::string("0 \xff\x01\0 1 2\n", 11),
         "script:1: unknown event \"\\xff\\x01\\x00\": \"0 \\xff\\x01\\x00 1 2\""},
        {"0 back \xe5\x85\x89\n", "script:1: unexpected \"\xe5\x85\x89\": \"0 back \xe5\x85\x89\""},
        {"0 " + std::string(10'000'000, 'x') + "\n", "script:1: unknown event \"" +
                                                         std::string(60, 'x') + "...\": \"0 " +
                                                         std::string(58, 'x') + "...\""},
    };
    for (const Case& c : cases) {
        try {
            InputScript::parse(c.text, "script");
            ADD_FAILURE() << "accepted " << c.expect;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.what(), c.expect);
        }
    }
}
