// "Semantics" and "MergeSemantics" as assistive technologies see them: roles, states, texts and
// the actions offered for subscribed events.

#include "support/render_fixture.h"
