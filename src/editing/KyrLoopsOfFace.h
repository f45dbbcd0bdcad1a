#pragma once

#include <vector>

class KyrVqCell;
class KyrVqLoop;

/// The loops of `face`, in the order of its located domains (none when it has no domains).
std::vector<KyrVqLoop*> KyrLoopsOfFace(KyrVqCell* face);
