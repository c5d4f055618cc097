// A headless UI world holding one list view (600 x 1000 reference pixels in the middle of the
// canvas) with a delegate whose cells remember what they were filled with, and helpers that
// measure where a cell sits inside the view.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/ReferencePointer.h"
#include "engine/input/Input.h"
#include "engine/list/ListView.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

// A cell that shows a number.
class NumberCell : public Engine::CellView {
public:
    int shown = -1;
    int fills = 0;
    int refreshes = 0;
    void SetData(int value) {
        shown = value;
        ++fills;
    }
    void RefreshCellView() override { ++refreshes; }
};

class OtherCell : public Engine::CellView {};

// Answers from plain fields; counts what the list asks.
struct TestDelegate : Engine::IListDelegate {
    int count = 0;
    std::function<float(int)> size = [](int) { return 100.0f; };
    Engine::CellTemplate cellTemplate{"Row"};
    std::vector<int> asked;  // data indices, in the order their views were asked for
    bool returnNothing = false;

    int GetNumberOfCells(Engine::ListView&) override { return count; }
    float GetCellViewSize(Engine::ListView&, int dataIndex) override { return size(dataIndex); }
    Engine::CellView* GetCellView(Engine::ListView& list, int dataIndex, int cellIndex) override {
        asked.push_back(dataIndex);
        EXPECT_EQ(dataIndex, cellIndex);
        auto* cell = dynamic_cast<NumberCell*>(list.GetCellView(cellTemplate));
        if (!cell) return nullptr;
        EXPECT_EQ(cell->dataIndex, dataIndex) << "the view knows its index while it is filled";
        cell->SetData(dataIndex);
        return returnNothing ? nullptr : cell;
    }
};

class ListFixture : public ::testing::Test, protected ReferencePointer {
protected:
    ListFixture() : ReferencePointer(world) {
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
        world.AddSystem(&input);
        world.AddSystem(&events);
        Engine::GameObject* cam = world.CreateObject("UiCamera");
        cam->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cam->AddComponent<Engine::Camera>();
        camera->layers = {"UI"};
        canvas = world.CreateObject("Canvas")->AddComponent<Engine::Canvas>();
        world.RegisterPrefab("Row", [](Engine::World& w, Engine::Transform* parent) {
            Engine::GameObject* obj = w.CreateObject("Row", parent);
            obj->AddComponent<Engine::UiImage>();
            obj->AddComponent<NumberCell>();
            return obj;
        });

        Engine::GameObject* obj = world.CreateObject("List", &canvas->GetGameObject());
        view = obj->AddComponent<Engine::RectTransform>();
        view->SetSizeDelta({600.0f, 1000.0f});
        list = obj->AddComponent<Engine::ListView>();
        list->SetDelegate(&data);
    }

    // Every cell view in the world, active or pooled (destroyed ones excluded).
    int LiveCells() const { return static_cast<int>(world.FindObjectsOfType<Engine::CellView>(true).size()); }

    // Where the cell's start sits from the start of the view (top edge down, or left edge right),
    // and its length, measured on the drawn rectangles.
    struct Span {
        float start, length, crossStart, crossLength;
    };
    Span InView(const Engine::CellView& cell) const {
        const auto* rt = Engine::RectTransform::Of(cell.GetGameObject());
        const Engine::Rect v = view->GetRect();
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const Engine::Vector3& w : rt->WorldCorners()) {
            const Engine::Vector2 p = view->WorldToLocal(w);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        if (list->orientation == Engine::ListView::Orientation::Vertical) {
            return {v.y + v.height - y1, y1 - y0, x0 - v.x, x1 - x0};
        }
        return {x0 - v.x, x1 - x0, v.y + v.height - y1, y1 - y0};
    }

    void Horizontal() {
        list->orientation = Engine::ListView::Orientation::Horizontal;
        view->SetSizeDelta({1000.0f, 600.0f});
    }

    Engine::InputSystem input;
    Engine::EventSystem events;
    Engine::World world;
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* view = nullptr;
    Engine::ListView* list = nullptr;
    TestDelegate data;
};
