// SPDX-License-Identifier: MIT
#include "engine/platform/PointerInput.h"

#include "engine/director/Director.h"

namespace engine {

namespace {

// Turns one pointer's actions into dispatcher calls: press creates a touch and holds it in
// m_touch, move updates it, release and cancel give it up. With no touch held, those three do
// nothing.
TouchDispatcher& dispatcher() {
    return Director::instance().getTouchDispatcher();
}

Vec2 toScene(Vec2 viewPoint) {
    return Director::instance().convertToGL(viewPoint);
}

}  // namespace

void PointerInput::press(Vec2 viewPoint) {
    // A press without a release (the button went up outside our sight) ends the old touch.
    cancel();
    auto touch = new Touch(m_touchId, toScene(viewPoint), viewPoint);
    m_touch = touch;
    // Gives up the reference from new; m_touch keeps the touch alive.
    touch->release();
    dispatcher().touchesBegan({touch});
}

void PointerInput::move(Vec2 viewPoint) {
    if (!m_touch)
        return;
    // A second reference, in case a handler ends this touch during the dispatch.
    RefPtr<Touch> touch = m_touch;
    touch->moveTo(toScene(viewPoint), viewPoint);
    dispatcher().touchesMoved({touch.get()});
}

void PointerInput::release(Vec2 viewPoint) {
    if (!m_touch)
        return;
    // m_touch is emptied before the dispatch, so handlers already see the pointer as up.
    RefPtr<Touch> touch = std::move(m_touch);
    touch->moveTo(toScene(viewPoint), viewPoint);
    dispatcher().touchesEnded({touch.get()});
}

void PointerInput::cancel() {
    if (!m_touch)
        return;
    RefPtr<Touch> touch = std::move(m_touch);
    dispatcher().touchesCancelled({touch.get()});
}

void PointerInput::tap(Vec2 viewPoint) {
    press(viewPoint);
    release(viewPoint);
}

}  // namespace engine
