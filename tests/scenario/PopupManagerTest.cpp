// The popup manager in the real start-up scene: one popup per kind, the settings popup above
// everything else of the manager, CloseAll, the heart bar and the background music.
#include "GameFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/core/PunchScale.h"
#include "game/makeover/CollectingSystem.h"
#include "game/screens/UiComplete.h"
#include "game/screens/UiConfirmation.h"
#include "game/screens/UiGallery.h"
#include "game/screens/UiGetHeart.h"
#include "game/screens/UiManager.h"
#include "game/screens/UiSetting.h"
#include "game/screens/UiShop.h"

using Data::GameData;
using UiPopup::UiBase;
using UiPopup::UiManager;

namespace {

class PopupManager : public ScenarioTest {
protected:
    UiManager& Home() {
        GameWorld& g = Start();
        // Lets the start-up run its course before a test opens its first popup.
        g.Frames(400);
        return *UiManager::Instance();
    }
    template <class T>
    size_t Count() {
        // Inactive objects are counted too, so a second copy of a popup that was merely hidden
        // would still be noticed.
        return game->world->FindObjectsOfType<T>(/*includeInactive=*/true).size();
    }
    [[nodiscard]] std::string HeartText() const { return UiManager::Instance()->heartBarText->Text(); }
};

}  // namespace

TEST_F(PopupManager, EachKindIsMadeOnceOnItsFirstOpeningAndOpenedAgainAfterwards) {
    UiManager& ui = Home();
    EXPECT_EQ(Count<UiBase>(), 0u);
    int opens = 0;
    UiPopup::UiShop* shop = ui.OpenShop();
    ASSERT_NE(shop, nullptr);
    // The callback is set after the first opening, so the count of 1 below stands for the second
    // opening alone.
    shop->OnOpen = [&] { ++opens; };
    shop->Close();
    EXPECT_EQ(ui.OpenShop(), shop);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(&shop->GetTransform().Parent()->Owner(), &ui.popup->Owner());

    auto* setting = ui.OpenSetting(UiBase::PopupType::InSideGame);
    // The same popup comes back, but with the place it was opened from replaced by the latest one.
    EXPECT_EQ(ui.OpenSetting(UiBase::PopupType::OutSideGame), setting);
    EXPECT_EQ(setting->OpenedFrom(), UiBase::PopupType::OutSideGame);
    auto* gallery = ui.OpenGallery();
    EXPECT_EQ(ui.GetUiGallery(), gallery);
    EXPECT_EQ(ui.OpenGallery(), gallery);
    bool claimed = false;
    auto* confirmation = ui.OpenConfirmation(3, 7, nullptr, 150, [&] { claimed = true; });
    EXPECT_EQ(ui.OpenConfirmation(4, 8, nullptr, 90, nullptr), confirmation);
    EXPECT_EQ(confirmation->Price(), 90);  // the latest request
    auto* getHeart = ui.OpenGetHeart([] {});
    EXPECT_EQ(ui.OpenGetHeart(nullptr), getHeart);
    EXPECT_FALSE(getHeart->HasAction());  // replaced
    // By now each of these kinds has been opened twice, so a count of 1 shows that the second
    // opening reused the first object.
    for (size_t n : {Count<UiPopup::UiSetting>(), Count<UiPopup::UiGallery>(), Count<UiPopup::UiConfirmation>(),
                     Count<UiPopup::UiShop>(), Count<UiPopup::UiGetHeart>()}) {
        EXPECT_EQ(n, 1u);
    }
}

TEST_F(PopupManager, SettingsIsDrawnAboveEveryPopupOnEveryOpening) {
    UiManager& ui = Home();
    ui.OpenShop();
    Engine::Transform& root = ui.GetTransform();
    // The last child has the highest sibling index, so with four children the index must be 3. The
    // count is read on each call, since children are added during the test.
    auto isLast = [&](UiBase* p) { return p->GetTransform().SiblingIndex() == static_cast<int>(root.Children().size()) - 1; };
    auto* setting = ui.OpenSetting(UiBase::PopupType::OutSideGame);
    // The settings popup sits directly under the manager, beside the container that holds the
    // shop. That is what makes their sibling indexes comparable.
    EXPECT_EQ(&setting->GetTransform().Parent()->Owner(), &ui.GetGameObject());
    EXPECT_TRUE(isLast(setting));
    EXPECT_GT(setting->GetTransform().SiblingIndex(), ui.popup->SiblingIndex());
    setting->Close();
    // A child added to the manager after the settings popup, then settings opened again.
    game->world->CreateObject("Later", &root);
    // Shows that the new child really took the last place. Without this, the final check could
    // pass even if reopening moved nothing.
    EXPECT_FALSE(isLast(setting));
    ui.OpenSetting(UiBase::PopupType::InSideGame);
    EXPECT_TRUE(isLast(setting));
}

TEST_F(PopupManager, CloseAllClosesOpenPopupsInOrderAndSkipsClosedOnes) {
    UiManager& ui = Home();
    std::vector<std::string> closed;
    // The list is captured by reference but the name by value, because the callback runs long
    // after this helper has returned and its parameter is gone.
    auto watch = [&](UiBase* p, const char* name) { p->OnClose = [&closed, name] { closed.push_back(name); }; };
    watch(ui.OpenGetHeart(nullptr), "getHeart");
    watch(ui.OpenShop(), "shop");
    watch(ui.OpenGallery(), "gallery");
    watch(ui.OpenSetting(UiBase::PopupType::OutSideGame), "setting");
    // The gallery's own closing is recorded here and then cleared, so its name would appear again
    // only if CloseAll closed it a second time.
    ui.GetUiGallery()->Close();
    closed.clear();
    ui.CloseAll();
    // The order is the reverse of the opening order, with the closed gallery left out.
    EXPECT_EQ(closed, (std::vector<std::string>{"setting", "shop", "getHeart"}));
    ui.CloseAll();
    // A second CloseAll finds nothing open and calls no callback, so the list stays at three
    // names.
    EXPECT_EQ(closed.size(), 3u);
    EXPECT_FALSE(ui.GameComplete());
}

TEST_F(PopupManager, EveryHeartChangeShowsInTheBarAtOnceAlsoUnderAPopup) {
    GameWorld& g = Start();
    EXPECT_EQ(HeartText(), "0");
    GameData::SetHeart(1234);
    // No frame runs between the change and the check, so the text has to be set by the change
    // itself and not by a later update.
    EXPECT_EQ(HeartText(), "1234");
    g.Frames(400);
    UiManager::Instance()->OpenShop();
    GameData::SetHeart(5);
    EXPECT_EQ(HeartText(), "5");
    {
        auto t = GameData::Transaction();  // as a purchase pays its price
        GameData::SetHeart(77);
        t.Commit();
    }
    // A change made inside a transaction must have reached the bar once it is committed.
    EXPECT_EQ(HeartText(), "77");
    UiManager::Instance()->ActiveUi(false);
    EXPECT_FALSE(UiManager::Instance()->heartBar->GetGameObject().ActiveSelf());
}

TEST_F(PopupManager, MusicOffAtStartIsPausedAndFollowsTheSettingUntilThePhotoPausesIt) {
    // The world is built by hand here because the music setting has to be stored before Boot.
    game = std::make_unique<GameWorld>(dir);
    GameData::SetMusic(false);
    game->Boot();
    game->Frames(2);
    UiManager& ui = *UiManager::Instance();
    EXPECT_TRUE(ui.BgMusic().IsPaused());
    // The argument means paused, the opposite of the setting, which is why the setting is negated
    // at each of these calls.
    ui.PlayBgMusic(!GameData::Music());
    EXPECT_FALSE(ui.BgMusic().IsPlaying());
    GameData::SetMusic(true);
    ui.PlayBgMusic(!GameData::Music());
    EXPECT_TRUE(ui.BgMusic().IsPlaying());

    ui.PauseBgMusic();  // the photo is taken
    EXPECT_FALSE(ui.BgMusic().IsPlaying());
    ui.PlayBgMusic(true);
    // A call that asks for a pause must not start the track again after the photo, not even some
    // frames later. Only a call with false brings it back.
    game->Frames(60);
    EXPECT_FALSE(ui.BgMusic().IsPlaying());
    ui.PlayBgMusic(!GameData::Music());  // the home screen again
    EXPECT_TRUE(ui.BgMusic().IsPlaying());
    ui.PlayBgMusic(true);
    EXPECT_TRUE(ui.BgMusic().IsPaused());
}

TEST_F(PopupManager, MusicOnAtStartPlaysTheLoopingTrack) {
    Start().Frames(2);
    const Engine::MusicTrack& music = UiManager::Instance()->BgMusic();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.GetSound().IsValid());
    EXPECT_TRUE(music.GetSound().Loop());
    EXPECT_FLOAT_EQ(music.FadeOutSeconds(), 0.5f);
}

TEST_F(PopupManager, CollectedHeartsFlyAboveTheOpenPopupsToTheirEnd) {
    UiManager& ui = Home();
    ui.OpenShop();
    ASSERT_NE(ui.collectingSystem, nullptr);
    Engine::Transform& icons = ui.collectingSystem->GetTransform();
    // The flying icons hang under the collecting system, so its place after the popup container
    // puts them above the open shop.
    EXPECT_GT(icons.SiblingIndex(), ui.popup->SiblingIndex());
    const Engine::Vector3 from = ui.popup->Position(), to = from + Engine::Vector3{1.0f, 2.0f, 0.0f};
    int arrived = 0;
    bool done = false;
    // The hearts may arrive in several portions, so the callback adds them up and only the sum has
    // to be 25.
    ui.CollectHeart(25, from, to, nullptr, [&](int v) { arrived += v; }, [&] { done = true; });
    game->Frames(120);
    EXPECT_TRUE(done);
    EXPECT_EQ(arrived, 25);
    // The icons still belong to the collecting system after their flight; moved under another
    // parent, they would lose their place above the popups.
    for (const auto& icon : ui.collectingSystem->Items()) EXPECT_EQ(&icon->GetTransform().Parent()->Owner(), &icons.Owner());
}
