// A hand on the baccarat table: the hand view with baccarat points on its plate.
#pragma once

#include <string>

#include "Views/Cards/HandView.h"

class BaccaratHand : public HandView {
  public:
    // A view of `model`, which must outlive it.
    static BaccaratHand* create(const Hand& model);

    // Total of every card dealt to the view, open or not, modulo 10.
    int getPoints() const;
    std::string getPointsString() override;

  protected:
    BaccaratHand() = default;
};
