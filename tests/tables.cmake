# Data tables, expansion tiles and expansion panels.
