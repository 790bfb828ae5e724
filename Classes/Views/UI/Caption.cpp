#include "Views/UI/Caption.h"

#include <algorithm>

#include "Views/UI/ScreenFit.h"
#include "engine/text/Label.h"

namespace Caption {

engine::Label* add(engine::Node* onto, const std::string& text, engine::Vec2 centre,
                   engine::Size box, float requested, const Style& style, const std::string& name) {
    // On a phone a caption is never smaller on the glass than the screen's smallest text; one
    // grown so may take a second line within its picture rather than shrink back.
    const float size = std::max(requested, ScreenFit::minimumText());
    const bool grown = size > requested;
    // The width is what bounds a caption; its height gives room for the faces whose lines
    // stand taller than the Latin one (Thai's stacked marks, the CJK faces' ascent), so those
    // are not shrunk for height alone. Centred, a Latin line lands where it did.
    const engine::Size fitted(box.width, std::max(box.height, size * 1.75f));
    engine::Label* label =
        engine::Label::createWithTTF(text, style.font, size, fitted, engine::TextHAlignment::Center,
                                     engine::TextVAlignment::Center);
    // Lines end only where the text says ('\n'): a caption too long shrinks, never wraps,
    // unless it was grown to the smallest text.
    label->enableWrap(grown);
    label->setOverflow(engine::Label::Overflow::Shrink);
    label->setTextColor(style.colour);
    label->enableShadow(style.shadow, {1.5f, -2.f}, 1);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(centre);
    label->setName(name);
    if (onto) onto->addChild(label, 1);
    return label;
}

}  // namespace Caption
