import Harbolt

// "AutofillGroup": its content as it is (autofill_group_item.h).
AutofillGroupItem {}
