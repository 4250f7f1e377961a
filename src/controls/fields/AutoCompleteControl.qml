import Harbolt

// "AutoComplete": a text field with its options (autocomplete_item.h).
AutoCompleteItem {}
