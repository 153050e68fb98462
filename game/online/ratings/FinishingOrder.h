#pragma once

#include "Core/Vector.h"

class MatchFacade;
class Player;

// The players of a finished match in finishing order, best first: those still
// in the match in player order, then those out by their place (the one out
// last has the smallest). Equal places keep player order, so every peer sorts
// alike. The rating update and the stored result of a finished match both
// settle in this order.
Vector<Player*> PlayersInFinishingOrder(const MatchFacade& match);
