// Interval actions on a node's position, scale, skew and rotation. "To" actions end at the
// given value from wherever the node is when they start; "By" actions add to it.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves by `delta`. Moves of the same node add up: a change of position made by someone
// else during the move is kept, not overwritten.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    MoveBy() = default;
    bool initWithDuration(float duration, const Vec2& delta);
    Vec2 delta;
    Vec2 startPosition;
    Vec2 previousPosition;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    // Lands exactly on the end position.
    void update(float progress) override;

  protected:
    MoveTo() = default;
    Vec2 endPosition;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    ScaleTo() = default;
    float startX = 1.f, startY = 1.f;
    float endX = 1.f, endY = 1.f;
};

class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

  protected:
    ScaleBy() = default;
    float factorX = 1.f, factorY = 1.f;
};

// Skews to the given angles in degrees.
class SkewTo : public ActionInterval {
  public:
    static SkewTo* create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    SkewTo() = default;
    float startX = 0.f, startY = 0.f;
    float endX = 0.f, endY = 0.f;
};

// Turns by `degrees` (clockwise for positive values).
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    RotateBy() = default;
    float angle = 0.f;
    float startAngle = 0.f;
};

// Turns to `degrees` the short way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    RotateTo() = default;
    float endAngle = 0.f;
    float startAngle = 0.f;
    float turn = 0.f;
};

}  // namespace engine
