// Every dialog of the game opened at once on one node (the benchmarks' heaviest stack):
// the shop, settings, popup menu, bonus chests, message alert, rate alert and the level-up
// celebration. Returns how many opened.
#pragma once

class GameContext;
namespace engine {
class Node;
}

namespace bench {

int openEveryDialog(engine::Node* on, GameContext& game);

}  // namespace bench
