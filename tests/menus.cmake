# Menu bars, popup menus and context menus.
