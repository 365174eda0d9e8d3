/*
 * Looks up the pause panel's images, the interface material and the main camera once at start,
 * then gives the images either that material or none. A bloom change after the start is not
 * followed.
 */
#include "game/level_ui/change_ui_material.h"
#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/world/world.h"
#include "game/shell/level_manager.h"
#include "game/shell/main_container.h"

namespace game {

void ChangeUIMaterial::describe(eng::TypeBuilder<ChangeUIMaterial>& t) {
    using C = ChangeUIMaterial;
    t.field("post", &C::post)
        .field("resumeImage", &C::resumeImage)
        .field("pauseTextImage", &C::pauseTextImage)
        .field("bgImage", &C::bgImage)
        .field("ui_mat", &C::ui_mat);
}

void ChangeUIMaterial::onStarted() {
    auto imageAt = [this](const char* path) -> eng::Image* {
        // A missing node or image gives null, and the loop below skips it.
        eng::Object* o = object().find(path);
        return o ? o->get<eng::Image>() : nullptr;
    };
    bgImage = imageAt("bg");
    pauseTextImage = imageAt("bg/TextImage");
    resumeImage = imageAt("bg/ResumeButton");
    ui_mat =
        world().assets().load<eng::Material>(std::string(MainContainer::MaterialFolder) + "ui");
    post = eng::Camera::main(world());

    std::shared_ptr<eng::Material> use;
    if (post && post->bloomActive()) use = ui_mat;
    // Comes after the bloom test so that it overrides it.
    if (LevelManager::_instance()->levelName == "Level_1_3") use = nullptr;
    // A null material is assigned too, which clears one the image was authored with.
    for (eng::Image* image : {bgImage.get(), pauseTextImage.get(), resumeImage.get()})
        if (image) image->material = use;
}

} // namespace game
