#pragma once

// Every attribute class of the recognition subsystem has its own class now; the table that
// names the attribute identifiers finds them here.
#include "KyrFilletAdvancedRecognizer.h"
