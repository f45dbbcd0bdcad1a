#pragma once

/// The kind of links that a platform object is asked to list (GetLinksOrx of the model's
/// objects). The platform gives the value; the model tests only one of them: 17 asks a loop to
/// list its owning face besides its edges and curves on surface.
using KyrOrxLinkType = int;

/// The link kind that lists the owning face of a loop too.
constexpr KyrOrxLinkType kKyrOrxLinkTypeWithOwner = 17;
