#include "engine/ui/trigger_box.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

struct Listener : Behaviour, UiTriggerListener {
    std::vector<std::string>* log = nullptr;
    void note(const char* what, Object& other) {
        if (log) log->push_back(object().name + " " + what + " " + other.name);
    }
    void onUiTriggerEnter(Object& o) override { note("enter", o); }
    void onUiTriggerStay(Object& o) override { note("stay", o); }
    void onUiTriggerExit(Object& o) override { note("exit", o); }
};
[[maybe_unused]] const bool kListenerKnown =
    (Registry::get().add<Listener>("TriggerListener"), true);

struct UiTrigger : UiFixture {
    std::vector<std::string> log;
    std::vector<Ref<Listener>> listeners;
    Object *card, *slot;
    UiTrigger() {
        card = box("Card", canvas, {200, 200}, {100, 100});
        card->add<UiTriggerBox>()->size = {100, 100};
        listeners.push_back(Ref(card->add<Listener>()));
        slot = box("Slot", canvas, {600, 200}, {100, 100});
        slot->add<UiTriggerBox>()->size = {120, 120};
        listeners.push_back(Ref(slot->add<Listener>()));
        for (auto& l : listeners)
            l->log = &log;
        h.step(1, 0.02f); // one fixed step a frame
    }
    // The world goes after the log; its teardown still ends overlaps.
    ~UiTrigger() override {
        for (auto& l : listeners)
            if (l) l->log = nullptr;
    }
};

} // namespace

TEST_F(UiTrigger, EnterStayExitFollowTheFixedSteps) {
    EXPECT_TRUE(log.empty());
    card->setPosition({500, 200, 0}); // overlapping the slot by 10 units
    h.step(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Card enter Slot", "Slot enter Card"}));
    log.clear();
    h.step(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Card stay Slot", "Slot stay Card"}));
    log.clear();
    card->setPosition({490, 200, 0}); // edges touching only
    h.step(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Card exit Slot", "Slot exit Card"}));
    log.clear();
    h.world().time().timeScale = 0; // no fixed steps, no calls
    card->setPosition({600, 200, 0});
    h.step(3, 0.02f);
    EXPECT_TRUE(log.empty());
}

TEST_F(UiTrigger, SwitchingABoxOffEndsItsOverlapsAtOnce) {
    card->setPosition({600, 200, 0});
    h.step(1, 0.02f);
    log.clear();
    slot->get<UiTriggerBox>()->setEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Card exit Slot", "Slot exit Card"}));
    log.clear();
    h.step(1, 0.02f);
    EXPECT_TRUE(log.empty());
    slot->get<UiTriggerBox>()->setEnabled(true);
    h.step(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Card enter Slot", "Slot enter Card"}));

    // A destroyed box ends its overlaps as it goes; deactivating one silences its own side.
    log.clear();
    card->setActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Slot exit Card"}));
    card->setActive(true);
    h.step(1, 0.02f);
    log.clear();
    h.world().destroy(slot);
    h.step(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Card stay Slot", "Slot stay Card", "Card exit Slot",
                                             "Slot exit Card"}));
}

TEST_F(UiTrigger, BoxesFollowTheAnchoredLayoutAndScale) {
    // The slot is anchored to the right edge: a wider screen takes it away from the card.
    auto& srt = rect(slot);
    srt.anchorMin = srt.anchorMax = {1, 0};
    srt.anchoredPosition = {-2560 + 600, 200}; // the same place on a 16:9 screen
    card->setPosition({500, 200, 0});
    h.step(1, 0.02f);
    EXPECT_EQ(log.size(), 2u);
    log.clear();
    h.world().setScreenSize({2520, 1080}); // 21:9, 3360 units wide: the slot is at 1400
    h.step(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"Card exit Slot", "Slot exit Card"}));
    log.clear();
    card->setPosition({1150, 200, 0});
    card->localScale = {2, 1, 1}; // 1050..1250; the slot starts at 1340
    h.step(1, 0.02f);
    EXPECT_TRUE(log.empty());
    card->get<UiTriggerBox>()->center = {50, 0}; // scaled too: 1150..1350
    h.step(1, 0.02f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "Card enter Slot");
}
