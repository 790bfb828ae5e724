/*
 * Shows how far a scroll view has moved by sliding a knob along a track. init builds the track at
 * the view's height with the knob as its child, then schedules update, which reads the view's
 * position each frame and writes nothing back to it.
 */
#include "Views/UI/ScrollBar.h"

#include "engine/core/Make.h"

#include <algorithm>

#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"

ScrollBar* ScrollBar::create(engine::ScrollView* view, const std::string& trackPicture,
                             const std::string& knobPicture) {
    return engine::make<ScrollBar>(view, trackPicture, knobPicture);
}

ScrollBar::~ScrollBar() = default;

bool ScrollBar::init(engine::ScrollView* view, const std::string& trackPicture,
                     const std::string& knobPicture) {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    scrollView = view;

    engine::Scale9Sprite* trackSprite = engine::Scale9Sprite::create(trackPicture);
    if (!trackSprite) return false;
    // Without a view the track has no height, and update() returns before touching anything.
    const float viewHeight = view ? view->getContentSize().height : 0.f;
    trackSprite->setPreferredSize(engine::Size(trackSprite->getContentSize().width, viewHeight));
    trackSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    trackSprite->setCascadeOpacityEnabled(true);
    addChild(trackSprite);
    track = trackSprite;

    knob = engine::Sprite::create(knobPicture);
    if (!knob) return false;
    // Anchored at its top, so the knob's y is its upper edge.
    knob->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    const engine::Size trackSize = track->getContentSize();
    knob->setPosition(trackSize.width / 2, trackSize.height);
    track->addChild(knob);

    // Scheduled last because update() uses knob and track without checking them.
    scheduleUpdate();
    return true;
}

void ScrollBar::update(float) {
    if (!scrollView) return;
    const float viewHeight = scrollView->getContentSize().height;
    const float inner = scrollView->getInnerContainerSize().height;
    // The spare unit also keeps the divisor below, inner - viewHeight, at 1 or more.
    if (viewHeight + 1 > inner) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // A knob taller than the view would give a negative travel and an empty clamp range.
    const float travel = std::max(0.f, viewHeight - knob->getContentSize().height);
    const float y = scrollView->getInnerContainerPosition().y;
    // Clamped so the knob stays in the track while the list bounces past its ends.
    const float offset = std::clamp(travel * y / (inner - viewHeight), -travel, 0.f);
    knob->setPosition(track->getContentSize().width / 2, viewHeight - offset - travel);
}
