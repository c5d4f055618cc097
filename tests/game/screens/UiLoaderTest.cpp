// The popup template registry: exact names, the first entry winning, a template of another class
// failing the load, and the start-up check naming what is missing or wrong.
#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/object/GameObject.h"
#include "game/screens/UiLoader.h"
#include "game/screens/UiSetting.h"
#include "game/screens/UiShop.h"

using UiPopup::UiLoader;

namespace {

// Makes a registry entry whose factory creates an object with a T on it. The object name tells a
// test which entry was used. The factory keeps only the pointer to that name, so pass a literal or
// something that outlives the entry.
template <class T>
UiLoader::Template Entry(const char* name, const char* objectName) {
    return UiLoader::Template::Of<T>(name, [objectName](Engine::World& w, Engine::Transform* parent) {
        Engine::GameObject* obj = w.CreateObject(objectName, parent);
        obj->AddComponent<T>();
        return obj;
    });
}

struct UiLoaderTest : ::testing::Test {
    Engine::World world;
    // world is declared first because both pointers are made from it.
    UiLoader* loader = world.CreateObject("UiLoader")->AddComponent<UiLoader>();
    Engine::Transform* parent = &world.CreateObject("Popup")->GetTransform();
};

}  // namespace

TEST_F(UiLoaderTest, LoadMakesACopyOfTheFirstEntryWithExactlyThatName) {
    loader->popups = {Entry<UiPopup::UiShop>("UiShop", "first"), Entry<UiPopup::UiShop>("UiShop", "second")};
    UiPopup::UiShop* a = loader->Load<UiPopup::UiShop>("UiShop", parent);
    UiPopup::UiShop* b = loader->Load<UiPopup::UiShop>("UiShop", parent);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);  // each load is a new copy
    EXPECT_EQ(a->GetGameObject().Name(), "first");
    EXPECT_EQ(a->GetTransform().Parent(), parent);
    // Wrong case, a trailing blank, a missing prefix and an empty name: none may match.
    for (const char* name : {"uishop", "UiShop ", "Shop", ""}) {
        EXPECT_EQ(loader->Load<UiPopup::UiShop>(name, parent), nullptr) << name;
    }
}

TEST_F(UiLoaderTest, AnEntryOfAnotherClassFailsTheLoadAndTheCheck) {
    loader->popups = {Entry<UiPopup::UiSetting>("UiShop", "wrong")};
    // An unchanged object count shows that the type is compared before the factory runs.
    const size_t before = world.Objects().size();
    EXPECT_EQ(loader->Load<UiPopup::UiShop>("UiShop", parent), nullptr);
    EXPECT_EQ(world.Objects().size(), before);  // nothing was made
    std::string error;
    EXPECT_FALSE(loader->Check({{"UiShop", typeid(UiPopup::UiShop), "UiShop"}}, error));
    EXPECT_EQ(error, "popup templates: \"UiShop\" is a UiSetting, not a UiShop");
}

TEST_F(UiLoaderTest, TheStartUpCheckNamesTheFirstMissingKind) {
    for (const auto& need : UiLoader::GamePopups()) {
        // The factories are null, so Check has to judge by name and type alone without making
        // anything.
        if (need.name != "UiGallery") loader->popups.push_back({need.name, need.type, need.typeName, nullptr});
    }
    std::string error;
    EXPECT_FALSE(loader->Check(UiLoader::GamePopups(), error));
    EXPECT_EQ(error, "popup templates: no template \"UiGallery\"");
    // Entry 1 of GamePopups is taken to be the gallery; if that order changes, the type is wrong
    // and the check below fails.
    loader->popups.push_back({"UiGallery", UiLoader::GamePopups()[1].type, "UiGallery", nullptr});
    EXPECT_TRUE(loader->Check(UiLoader::GamePopups(), error));
}
