#pragma once

#include <framework/ClassRecord.h>
#include <framework/PaneChild.h>
#include <framework/Window.h>

namespace pelmora {

// What a window needs of a non-visual child such as its socket or a timer: a
// counted reference to its owner and a control-array index. It adds no
// behaviour of the base class's.
template<typename Base>
class WindowChild
    : public Base
    , public fw::PaneChild {
public:
    void _SetWindow(fw::Window* window) override { ownerWindow = fw::Ref<fw::Window>(window); }
    fw::Ref<fw::Window> Window() override { return ownerWindow; }
    int32_t _Index() override { return Index; }
    void _SetIndex(int32_t index) override { Index = index; }

    int32_t Index { 0 };

protected:
    static void AddChildMembers(fw::ClassRecord& record)
    {
        record.AddOperation("_SetWindow", true)
            .AddOperation("Window")
            .AddOperation("_Index", true)
            .AddOperation("_SetIndex", true)
            .AddOperation("Constructor")
            .AddProperty("Index", fw::ValueType::Int32);
    }

private:
    fw::Ref<fw::Window> ownerWindow;
};

}
