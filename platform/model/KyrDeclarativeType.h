#pragma once

/// The kinds of declarative representation, numbered as the model interfaces number them (the
/// navigators report pad-pocket as 4, the two slot kinds as 7 and 8, notch as 9, hole as 11 and
/// ribbons as 2 or 3); 0 is no kind.
enum KyrDeclarativeType : int { KyrDeclarativeType_None = 0 };
