// Checks every level under the asset root (or the levels named on the command line) against
// the authoring contracts of the level behaviours. Prints one line per problem; exits 1 if
// there is any. Every text key the code and the assets use must be in the dictionary in both
// languages.
#include "tools/validate_levels/level_validator.h"
#include "tools/validate_levels/text_key_check.h"
#include <iostream>

int main(int argc, char** argv) {
    std::string root = GD_ASSET_DIR;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc)
            root = argv[++i];
        else
            names.push_back(a);
    }
    if (names.empty()) names = levelcheck::LevelNames(root);
    int bad = 0;
    for (const std::string& name : names) {
        auto problems = levelcheck::CheckLevelFile(root, name);
        for (const std::string& p : problems)
            std::cout << "Levels/" << name << ": " << p << "\n";
        bad += problems.empty() ? 0 : 1;
    }
    std::cout << names.size() << " levels checked, " << bad << " with problems\n";
    auto missing = levelcheck::CheckTextKeys(root, levelcheck::UsedTextKeys(root));
    for (const std::string& p : missing)
        std::cout << p << "\n";
    return bad || !missing.empty() ? 1 : 0;
}
