// A hand on the baccarat table: the hand view with baccarat points on its plate.
#pragma once

#include <string>

#include "Cards/HandView.h"

class BaccaratHand : public HandView {
  public:
    static BaccaratHand* create();

    // Total of every card in the hand, open or not, modulo 10.
    int getPoints() const;
    std::string getPointsString() override;

  protected:
    BaccaratHand() = default;
};
