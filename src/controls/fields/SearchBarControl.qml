import Harbolt

// "SearchBar": the bar and its search view (search_bar_item.h).
SearchBarItem {}
