// Every text of every language fits its plate on every phone shape: the real scenes and popups
// are built in each language at each size, every text component of them (shown or waiting
// hidden) is laid out as a draw at that screen's scale lays it out, and a text wider than its
// rect or wrapping to more lines than the rect's height holds fails, naming the object, the
// text and the numbers. Texts the code sets later (the price question, the video countdown, the
// shop's label and the out-of-hearts message with and without videos, the step-complete card)
// are put in their plates here with sample values; every key of the table must have been laid
// out somewhere.
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/core/Format.h"
#include "game/core/Strings.h"
#include "game/makeover/GameManager.h"
#include "game/screens/UiConfirmation.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiGetHeart.h"
#include "game/screens/UiLoader.h"
#include "game/screens/UiManager.h"
#include "game/screens/UiShop.h"
#include "game/services/sdk/MediationService.h"
#include "game/wardrobe/BackgroundScroller.h"
#include "game/wardrobe/ItemScroller.h"

namespace {

struct Shape {
    int width, height;
};
// The phone shapes: the reference half size, tall phones, a tablet and a short, wide window.
constexpr Shape kShapes[] = {{540, 960},  {1080, 2340}, {1080, 2400}, {720, 1600},
                             {1080, 2520}, {1536, 2048}, {900, 700}};

struct Case {
    const char* language;  // as the device names it
    Shape shape;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.language << " " << c.shape.width << "x" << c.shape.height; }

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const Core::Strings::Language& l : Core::Strings::kLanguages) {
        for (Shape s : kShapes) out.push_back({l.name, s});
    }
    return out;
}

// Where a text lies, for the message: its path of object names.
std::string PathOf(const Engine::GameObject& obj) {
    std::string path = obj.Name();
    for (const Engine::Transform* p = obj.GetTransform().Parent(); p; p = p->Parent()) path = p->Owner().Name() + "/" + path;
    return path;
}

// Why `text` does not fit its rect when drawn at `pixelsPerReference`; empty when it fits. One
// line always fits its height (a rect may be a little lower than the line box); more lines must
// fit within it.
std::string Misfit(const Engine::UiText& text, float pixelsPerReference) {
    if (text.Text().empty()) return "";
    const Engine::Rect rect = text.GetRectTransform().GetRect();
    const Engine::TextLayout layout = text.LayoutAt(pixelsPerReference);
    constexpr float kSlack = 0.5f;  // reference pixels of rounding
    std::ostringstream why;
    if (layout.width > rect.width + kSlack) {
        why << "is " << layout.width << " wide in a plate " << rect.width << " wide";
    }
    const int lines = static_cast<int>(layout.lines.size());
    const int room = layout.lineStep > 0.0f
                         ? 1 + std::max(0, static_cast<int>(std::floor((rect.height + kSlack - layout.lineHeight) / layout.lineStep)))
                         : 1;
    if (lines > room) {
        if (!why.str().empty()) why << " and ";
        why << "wraps to " << lines << " lines where the plate (" << rect.height << " high) holds " << room;
    }
    return why.str();
}

class TextFit : public ScenarioTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        language = GetParam().language;
        screenWidth = GetParam().shape.width;
        screenHeight = GetParam().shape.height;
    }

    // Lays out every text component of the world, active or not, at the screen's scale.
    void CheckAll(const std::string& where) {
        Engine::Canvas::UpdateAllLayouts();
        const float scale = Engine::Canvas::PixelsPerReference();
        for (Engine::UiText* text : game->world->FindObjectsOfType<Engine::UiText>(/*includeInactive=*/true)) {
            shown.insert(text->Text());
            const std::string why = Misfit(*text, scale);
            EXPECT_EQ(why, "") << where << ": " << PathOf(text->GetGameObject()) << " \"" << text->Text() << "\" (face "
                               << text->FaceName() << ")";
        }
    }

    // A text the code sets at some moment, put into its plate and checked there.
    void CheckIn(Engine::UiText* plate, const std::string& key, const std::string& text) {
        ASSERT_NE(plate, nullptr) << key;
        Engine::Canvas::UpdateAllLayouts();
        const std::string before = plate->Text();
        plate->SetText(text);
        EXPECT_EQ(Misfit(*plate, Engine::Canvas::PixelsPerReference()), "")
            << PathOf(plate->GetGameObject()) << " \"" << text << "\" (" << key << ")";
        plate->SetText(before);
        checkedKeys.insert(key);
    }

    template <class T>
    T* Find() {
        auto all = game->world->FindObjectsOfType<T>(/*includeInactive=*/true);
        return all.empty() ? nullptr : all[0];
    }

    std::set<std::string> shown;        // every text laid out
    std::set<std::string> checkedKeys;  // keys laid out through CheckIn
};

}  // namespace

TEST_P(TextFit, EveryTextFitsItsPlate) {
    GameWorld& g = Start();
    g.Frames(400);  // home, with the persistent overlay, services and popup manager built
    CheckAll("home");

    // Every popup, opened as the game opens them, and the finale from its template.
    UiPopup::UiManager* manager = UiPopup::UiManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->OpenSetting(UiPopup::UiBase::PopupType::InSideGame);
    manager->OpenGallery();
    manager->OpenShop();
    manager->OpenGetHeart({});
    UiPopup::UiConfirmation* confirmation = manager->OpenConfirmation(0, 0, nullptr, 9999, {});
    const UiPopup::UiLoader::Template* complete = UiPopup::UiLoader::Instance()->Find("UiComplete");
    ASSERT_NE(complete, nullptr);
    complete->make(*g.world, manager->popup);
    g.Frames(2);
    CheckAll("popups");
    const Core::Strings& table = Core::Strings::Shared();
    ASSERT_NE(confirmation, nullptr);
    CheckIn(confirmation->questionText, "confirm.question", Core::Format(table.Get("confirm.question"), 99999));
    auto* shop = Find<UiPopup::UiShop>();
    ASSERT_NE(shop, nullptr);
    for (const char* key : {"shop.free_video", "shop.free"}) CheckIn(shop->watchHeartText, key, table.Get(key));
    auto* offer = Find<UiPopup::UiGetHeart>();
    ASSERT_NE(offer, nullptr);
    for (const char* key : {UiPopup::UiGetHeart::kVideoMessage, UiPopup::UiGetHeart::kFreeMessage}) {
        CheckIn(offer->message, key, table.Get(key));
    }
    auto* video = Find<Plugins::Sdk::MediationService>();
    ASSERT_NE(video, nullptr);
    CheckIn(video->countdownText, "video.countdown", Core::Format(table.Get("video.countdown"), 30));
    CheckIn(video->countdownText, "video.can_close", table.Get("video.can_close"));
    manager->CloseAll();

    // The play screen, with a cell of each of its lists.
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(120);
    auto* gm = Find<Controller::GameManager>();
    ASSERT_NE(gm, nullptr);
    for (const Engine::CellTemplate* cell : {&gm->itemScroller->rowTemplate, &gm->bgScroller->cellTemplate}) {
        ASSERT_TRUE(cell->make) << cell->identifier;
        cell->make(*g.world, &gm->scrollerParent->GetTransform());
    }
    g.Frames(1);
    CheckAll("play");
    auto* hud = Find<UiPopup::UiGame>();
    ASSERT_NE(hud, nullptr);
    for (const char* key : {UiPopup::UiGame::kSkinCareDone, UiPopup::UiGame::kDressingDone}) {
        CheckIn(hud->stepCompleteText, key, table.Get(key));
    }

    // Every text of the table was laid out in a plate.
    for (const auto& [key, text] : table.Texts()) {
        EXPECT_TRUE(shown.contains(text) || checkedKeys.contains(key)) << "\"" << key << "\" (\"" << text << "\") was never laid out";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextFit, ::testing::ValuesIn(Cases()), [](const auto& param) {
    return std::string(param.param.language) + "_" + std::to_string(param.param.shape.width) + "x" +
           std::to_string(param.param.shape.height);
});
