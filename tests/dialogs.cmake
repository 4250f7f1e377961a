# Dialogs, bottom sheets, snack bars, banners and action sheets.
