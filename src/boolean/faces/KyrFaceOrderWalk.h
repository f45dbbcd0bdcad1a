#pragma once

#include <functional>

class KyrVqBody;
class KyrVqShell;

/// The walk of a body that the face order follows everywhere: the shells bounding each volume of
/// each lump, in domain and cell order, then the skin shells of the body. A null body visits
/// nothing.
namespace KyrFaceOrderWalk {
void ForEachShell(KyrVqBody* body, const std::function<void(KyrVqShell*)>& visit);
}
