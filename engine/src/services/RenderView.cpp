/*
 * Keeps one RenderView in a function-local static slot: create builds it or, if it already exists,
 * only renames its window, and getInstance returns null before create and after destroy.
 */
#include "engine/services/RenderView.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<RenderView>& slot() {
    static std::unique_ptr<RenderView> view;
    return view;
}
}  // namespace

RenderView* RenderView::getInstance() {
    return slot().get();
}

RenderView* RenderView::create(const std::string& windowName) {
    if (!slot()) {
        slot().reset(new RenderView(windowName));
    } else {
        slot()->setWindowName(windowName);
    }
    return slot().get();
}

void RenderView::destroy() {
    slot().reset();
}

}  // namespace engine
