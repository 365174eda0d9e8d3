#include "game/shell/init.h"
#include "engine/assets/fields.h"
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "game/shell/main_container.h"
#include "game/shell/utility.h"

namespace game {

void Init::describe(eng::TypeBuilder<Init>& t) {
    t.field("startScreen", &Init::startScreen).method("FadeOut", &Init::FadeOut);
}

void Init::onStarted() {
    startSequence(loadStartAsync());
    invoke("FadeOut", kFadeOutAt);
    world().prefs().setInt("thisProcessNum", 1);
    world().prefs().setInt("lastProcessNum", 1);
}

eng::Task Init::loadStartAsync() {
    async = world().loadSceneAsync(MainContainer::start_0);
    async->allowActivation = false;
    // Capture nothing that needs destroying: g++ 12 destroys a co_await temporary twice when
    // the sequence is dropped while it waits (the boot scene goes away mid-wait).
    co_await eng::until([this] { return async->isDone; });
}

void Init::FadeOut() {
    Utility::FadeAlpha(startScreen.get(), 0, kFadeTime);
    startSequence(SetActivate());
}

eng::Task Init::SetActivate() {
    co_await eng::seconds(kFadeTime);
    if (async) async->allowActivation = true;
}

} // namespace game
