/*
 * Maps built-in control type names to static element descriptions and finds each element's QML
 * file in the Qt resource tree. The rows pair names with pointers to the element constants below,
 * and several names can point at one element. findCoreElementType builds a hash over those rows on
 * first use; elementFileExists and elementUrl then turn an element into a resource path built from
 * its class name, unless the element carries its own url. elementUrl answers a path whether or not
 * the file is there, so only elementFileExists tells a missing element apart.
 */
#include "render/core_control_table.h"

#include <QFile>
#include <QHash>

#include <array>

// The elements of the built-in control types, each with its family (the folder of
// src/controls/ that holds its element file). A type whose element file does not exist yet has
// no element: the factory answers nothing for it, and its ControlWidget shows
// "Unknown control: <type>". Adding a control type means adding its element file in its family
// folder.
namespace {

using enum KeyRule;
using enum WrapperKind;

// Field order: class name, url, key rule, wrapper kind, family. The url is null in every entry
// here, so each file is looked up as ":/Harbolt/<class name>.qml" and the class name string must
// match that file name exactly, letter case included. This element serves two names,
// AdaptiveAlertDialog and AlertDialog. Its None wrapper kind is shared by most of the dialogs
// family; only CupertinoActionSheetAction (Layout) and CupertinoDialogAction (Base) differ.
constexpr ElementType kAdaptiveAlertDialogControl{"AdaptiveAlertDialogControl", nullptr, Plain, None, "dialogs"};
// Serves six names: AdaptiveButton, Button, FilledButton, FilledTonalButton, OutlinedButton and
// TextButton. Because elementFileExists caches by the element's address, all six share one file
// and one cached answer.
constexpr ElementType kAdaptiveButtonControl{"AdaptiveButtonControl", nullptr, Plain, Layout, "buttons"};
// Serves AdaptiveCheckbox and Checkbox; the same pairing of an Adaptive name with its short name
// holds for the radio, slider, switch and text field elements that follow.
constexpr ElementType kAdaptiveCheckboxControl{"AdaptiveCheckboxControl", nullptr, Plain, Layout, "toggles"};
constexpr ElementType kAdaptiveRadioControl{"AdaptiveRadioControl", nullptr, Plain, Layout, "toggles"};
constexpr ElementType kAdaptiveSliderControl{"AdaptiveSliderControl", nullptr, Plain, Layout, "toggles"};
constexpr ElementType kAdaptiveSwitchControl{"AdaptiveSwitchControl", nullptr, Plain, Layout, "toggles"};
constexpr ElementType kAdaptiveTextFieldControl{"AdaptiveTextFieldControl", nullptr, Plain, Layout, "fields"};
constexpr ElementType kAnimatedSwitcherControl{"AnimatedSwitcherControl", nullptr, Plain, Layout, "rich"};
// Base wrapper kind, as for CupertinoAppBar, CupertinoDialogAction, Divider,
// NavigationBarDestination, NavigationDrawer, SelectionArea, Tab, TabBar and VerticalDivider;
// every other entry here is Layout or None.
constexpr ElementType kAppBarControl{"AppBarControl", nullptr, Plain, Base, "navigation"};
constexpr ElementType kAutoCompleteControl{"AutoCompleteControl", nullptr, Plain, Layout, "fields"};
constexpr ElementType kAutofillGroupControl{"AutofillGroupControl", nullptr, Plain, Layout, "fields"};
constexpr ElementType kBannerControl{"BannerControl", nullptr, Plain, None, "dialogs"};
constexpr ElementType kBottomAppBarControl{"BottomAppBarControl", nullptr, Plain, Layout, "navigation"};
// The only dialogs-family entry with the Default key rule, so rules and wrapper kinds are set per
// entry, not per family.
constexpr ElementType kBottomSheetControl{"BottomSheetControl", nullptr, Default, None, "dialogs"};
// The canvas family holds only this element.
constexpr ElementType kCanvasControl{"CanvasControl", nullptr, Default, Layout, "canvas"};
constexpr ElementType kCardControl{"CardControl", nullptr, Plain, Layout, "display"};
constexpr ElementType kChipControl{"ChipControl", nullptr, Default, Layout, "buttons"};
constexpr ElementType kCircleAvatarControl{"CircleAvatarControl", nullptr, Plain, Layout, "display"};
// The layout family has eight elements, Column, Container, ResponsiveRow, RotatedBox, Row,
// SafeArea, Stack and TransparentPointer, all Plain with the Layout wrapper kind.
constexpr ElementType kColumnControl{"ColumnControl", nullptr, Plain, Layout, "layout"};
constexpr ElementType kContainerControl{"ContainerControl", nullptr, Plain, Layout, "layout"};
constexpr ElementType kContextMenuControl{"ContextMenuControl", nullptr, Plain, Layout, "menus"};
constexpr ElementType kCupertinoActionSheetActionControl{"CupertinoActionSheetActionControl", nullptr, Plain, Layout, "dialogs"};
constexpr ElementType kCupertinoActionSheetControl{"CupertinoActionSheetControl", nullptr, Plain, None, "dialogs"};
constexpr ElementType kCupertinoActivityIndicatorControl{"CupertinoActivityIndicatorControl", nullptr, Plain, Layout, "display"};
constexpr ElementType kCupertinoAlertDialogControl{"CupertinoAlertDialogControl", nullptr, Plain, None, "dialogs"};
constexpr ElementType kCupertinoAppBarControl{"CupertinoAppBarControl", nullptr, Plain, Base, "navigation"};
constexpr ElementType kCupertinoBottomSheetControl{"CupertinoBottomSheetControl", nullptr, Plain, None, "dialogs"};
// Serves CupertinoButton, CupertinoFilledButton and CupertinoTintedButton.
constexpr ElementType kCupertinoButtonControl{"CupertinoButtonControl", nullptr, Default, Layout, "buttons"};
constexpr ElementType kCupertinoCheckboxControl{"CupertinoCheckboxControl", nullptr, Default, Layout, "toggles"};
constexpr ElementType kCupertinoContextMenuActionControl{"CupertinoContextMenuActionControl", nullptr, Plain, None, "menus"};
constexpr ElementType kCupertinoContextMenuControl{"CupertinoContextMenuControl", nullptr, Default, None, "menus"};
constexpr ElementType kCupertinoDatePickerControl{"CupertinoDatePickerControl", nullptr, Default, Layout, "pickers"};
constexpr ElementType kCupertinoDialogActionControl{"CupertinoDialogActionControl", nullptr, Plain, Base, "dialogs"};
// One of three entries with the PlainPlus key rule, together with ListTile and Tab.
constexpr ElementType kCupertinoListTileControl{"CupertinoListTileControl", nullptr, PlainPlus, Layout, "display"};
constexpr ElementType kCupertinoNavigationBarControl{"CupertinoNavigationBarControl", nullptr, Default, Layout, "navigation"};
constexpr ElementType kCupertinoPickerControl{"CupertinoPickerControl", nullptr, Default, Layout, "pickers"};
constexpr ElementType kCupertinoRadioControl{"CupertinoRadioControl", nullptr, Default, Layout, "toggles"};
constexpr ElementType kCupertinoSegmentedButtonControl{"CupertinoSegmentedButtonControl", nullptr, Default, Layout, "buttons"};
constexpr ElementType kCupertinoSliderControl{"CupertinoSliderControl", nullptr, Default, Layout, "toggles"};
constexpr ElementType kCupertinoSlidingSegmentedButtonControl{"CupertinoSlidingSegmentedButtonControl", nullptr, Plain, Layout, "buttons"};
constexpr ElementType kCupertinoSwitchControl{"CupertinoSwitchControl", nullptr, Default, Layout, "toggles"};
constexpr ElementType kCupertinoTextFieldControl{"CupertinoTextFieldControl", nullptr, Default, Layout, "fields"};
constexpr ElementType kCupertinoTimerPickerControl{"CupertinoTimerPickerControl", nullptr, Default, Layout, "pickers"};
// The tables family is this element, ExpansionPanelList and ExpansionTile.
constexpr ElementType kDataTableControl{"DataTableControl", nullptr, Plain, Layout, "tables"};
constexpr ElementType kDatePickerControl{"DatePickerControl", nullptr, Plain, Layout, "pickers"};
constexpr ElementType kDateRangePickerControl{"DateRangePickerControl", nullptr, Plain, Layout, "pickers"};
constexpr ElementType kDismissibleControl{"DismissibleControl", nullptr, Default, Layout, "gestures"};
constexpr ElementType kDividerControl{"DividerControl", nullptr, Plain, Base, "display"};
constexpr ElementType kDragTargetControl{"DragTargetControl", nullptr, Plain, None, "gestures"};
constexpr ElementType kDraggableControl{"DraggableControl", nullptr, Plain, None, "gestures"};
constexpr ElementType kDropdownControl{"DropdownControl", nullptr, Default, Layout, "pickers"};
// Has its own class name and so its own file, though its key rule, wrapper kind and family equal
// Dropdown's.
constexpr ElementType kDropdownM2Control{"DropdownM2Control", nullptr, Default, Layout, "pickers"};
constexpr ElementType kExpansionPanelListControl{"ExpansionPanelListControl", nullptr, Plain, Layout, "tables"};
constexpr ElementType kExpansionTileControl{"ExpansionTileControl", nullptr, Plain, Layout, "tables"};
constexpr ElementType kFloatingActionButtonControl{"FloatingActionButtonControl", nullptr, Plain, Layout, "buttons"};
constexpr ElementType kGestureDetectorControl{"GestureDetectorControl", nullptr, Default, Layout, "gestures"};
constexpr ElementType kGridViewControl{"GridViewControl", nullptr, Default, Layout, "lists"};
constexpr ElementType kHeroControl{"HeroControl", nullptr, Plain, Layout, "rich"};
// Serves IconButton, FilledIconButton, FilledTonalIconButton and OutlinedIconButton.
constexpr ElementType kIconButtonControl{"IconButtonControl", nullptr, Default, Layout, "buttons"};
constexpr ElementType kIconControl{"IconControl", nullptr, Plain, Layout, "display"};
// Image and RawImage are separate elements of the media family with different key rules: Plain
// here, Default for RawImage.
constexpr ElementType kImageControl{"ImageControl", nullptr, Plain, Layout, "media"};
constexpr ElementType kInteractiveViewerControl{"InteractiveViewerControl", nullptr, Default, Layout, "gestures"};
// The only entry with the Fixed key rule.
constexpr ElementType kKeyboardListenerControl{"KeyboardListenerControl", nullptr, Fixed, None, "gestures"};
constexpr ElementType kListTileControl{"ListTileControl", nullptr, PlainPlus, Layout, "display"};
constexpr ElementType kListViewControl{"ListViewControl", nullptr, Default, Layout, "lists"};
constexpr ElementType kMarkdownControl{"MarkdownControl", nullptr, Plain, Layout, "rich"};
constexpr ElementType kMenuBarControl{"MenuBarControl", nullptr, Default, Layout, "menus"};
constexpr ElementType kMenuItemButtonControl{"MenuItemButtonControl", nullptr, Default, Layout, "menus"};
constexpr ElementType kMergeSemanticsControl{"MergeSemanticsControl", nullptr, Plain, Layout, "display"};
// Listed in kRows under MivoApp between ExpansionTile and FloatingActionButton, out of
// alphabetical place; lookups go through the hash, so row order does not change what they find.
constexpr ElementType kMivoAppControl{"MivoAppControl", nullptr, Default, Layout, "page"};
constexpr ElementType kNavigationBarControl{"NavigationBarControl", nullptr, Default, Layout, "navigation"};
constexpr ElementType kNavigationBarDestinationControl{"NavigationBarDestinationControl", nullptr, Plain, Base, "navigation"};
constexpr ElementType kNavigationDrawerControl{"NavigationDrawerControl", nullptr, Default, Base, "navigation"};
constexpr ElementType kNavigationRailControl{"NavigationRailControl", nullptr, Default, Layout, "navigation"};
// The page family is MivoApp, Page, Pagelet and View; Page and View have the None wrapper kind,
// the other two Layout.
constexpr ElementType kPageControl{"PageControl", nullptr, Default, None, "page"};
constexpr ElementType kPageViewControl{"PageViewControl", nullptr, Default, Layout, "lists"};
constexpr ElementType kPageletControl{"PageletControl", nullptr, Default, Layout, "page"};
constexpr ElementType kPlaceholderControl{"PlaceholderControl", nullptr, Plain, Layout, "display"};
constexpr ElementType kPopupMenuButtonControl{"PopupMenuButtonControl", nullptr, Plain, Layout, "menus"};
constexpr ElementType kProgressBarControl{"ProgressBarControl", nullptr, Plain, Layout, "display"};
constexpr ElementType kProgressRingControl{"ProgressRingControl", nullptr, Plain, Layout, "display"};
constexpr ElementType kRadioGroupControl{"RadioGroupControl", nullptr, Plain, Layout, "toggles"};
constexpr ElementType kRangeSliderControl{"RangeSliderControl", nullptr, Default, Layout, "toggles"};
constexpr ElementType kRawImageControl{"RawImageControl", nullptr, Default, Layout, "media"};
constexpr ElementType kReorderableDragHandleControl{"ReorderableDragHandleControl", nullptr, Plain, Layout, "lists"};
constexpr ElementType kReorderableListViewControl{"ReorderableListViewControl", nullptr, Default, Layout, "lists"};
constexpr ElementType kResponsiveRowControl{"ResponsiveRowControl", nullptr, Plain, Layout, "layout"};
constexpr ElementType kRotatedBoxControl{"RotatedBoxControl", nullptr, Plain, Layout, "layout"};
constexpr ElementType kRowControl{"RowControl", nullptr, Plain, Layout, "layout"};
constexpr ElementType kSafeAreaControl{"SafeAreaControl", nullptr, Plain, Layout, "layout"};
constexpr ElementType kScreenshotControl{"ScreenshotControl", nullptr, Default, Layout, "media"};
constexpr ElementType kSearchBarControl{"SearchBarControl", nullptr, Default, Layout, "fields"};
constexpr ElementType kSegmentedButtonControl{"SegmentedButtonControl", nullptr, Default, Layout, "buttons"};
constexpr ElementType kSelectionAreaControl{"SelectionAreaControl", nullptr, Plain, Base, "display"};
constexpr ElementType kSemanticsControl{"SemanticsControl", nullptr, Plain, Layout, "display"};
constexpr ElementType kShaderMaskControl{"ShaderMaskControl", nullptr, Plain, Layout, "media"};
constexpr ElementType kShimmerControl{"ShimmerControl", nullptr, Plain, Layout, "rich"};
constexpr ElementType kSnackBarControl{"SnackBarControl", nullptr, Plain, None, "dialogs"};
constexpr ElementType kStackControl{"StackControl", nullptr, Plain, Layout, "layout"};
constexpr ElementType kSubmenuButtonControl{"SubmenuButtonControl", nullptr, Default, Layout, "menus"};
constexpr ElementType kTabBarControl{"TabBarControl", nullptr, Plain, Base, "navigation"};
constexpr ElementType kTabBarViewControl{"TabBarViewControl", nullptr, Plain, Layout, "navigation"};
// Tab is PlainPlus with Base, while its neighbours TabBar and TabBarView are both Plain, with Base
// and Layout.
constexpr ElementType kTabControl{"TabControl", nullptr, PlainPlus, Base, "navigation"};
constexpr ElementType kTabsControl{"TabsControl", nullptr, Default, Layout, "navigation"};
constexpr ElementType kTextControl{"TextControl", nullptr, Plain, Layout, "display"};
constexpr ElementType kTimePickerControl{"TimePickerControl", nullptr, Plain, Layout, "pickers"};
constexpr ElementType kTransparentPointerControl{"TransparentPointerControl", nullptr, Plain, Layout, "layout"};
// Matches Divider in key rule, wrapper kind and family, but its own class name gives it its own
// file.
constexpr ElementType kVerticalDividerControl{"VerticalDividerControl", nullptr, Plain, Base, "display"};
constexpr ElementType kViewControl{"ViewControl", nullptr, Default, None, "page"};
constexpr ElementType kWindowDragAreaControl{"WindowDragAreaControl", nullptr, Plain, Layout, "gestures"};

// Type name → element, in the order of the reference table.
constexpr std::array kRows{
    CoreControlRow{"AdaptiveAlertDialog", &kAdaptiveAlertDialogControl},
    CoreControlRow{"AlertDialog", &kAdaptiveAlertDialogControl},
    CoreControlRow{"AdaptiveButton", &kAdaptiveButtonControl},
    CoreControlRow{"Button", &kAdaptiveButtonControl},
    CoreControlRow{"FilledButton", &kAdaptiveButtonControl},
    CoreControlRow{"FilledTonalButton", &kAdaptiveButtonControl},
    CoreControlRow{"OutlinedButton", &kAdaptiveButtonControl},
    CoreControlRow{"TextButton", &kAdaptiveButtonControl},
    CoreControlRow{"AdaptiveCheckbox", &kAdaptiveCheckboxControl},
    CoreControlRow{"Checkbox", &kAdaptiveCheckboxControl},
    CoreControlRow{"AdaptiveRadio", &kAdaptiveRadioControl},
    CoreControlRow{"Radio", &kAdaptiveRadioControl},
    CoreControlRow{"AdaptiveSlider", &kAdaptiveSliderControl},
    CoreControlRow{"Slider", &kAdaptiveSliderControl},
    CoreControlRow{"AdaptiveSwitch", &kAdaptiveSwitchControl},
    CoreControlRow{"Switch", &kAdaptiveSwitchControl},
    CoreControlRow{"AdaptiveTextField", &kAdaptiveTextFieldControl},
    CoreControlRow{"TextField", &kAdaptiveTextFieldControl},
    CoreControlRow{"AnimatedSwitcher", &kAnimatedSwitcherControl},
    CoreControlRow{"AppBar", &kAppBarControl},
    CoreControlRow{"AutoComplete", &kAutoCompleteControl},
    CoreControlRow{"AutofillGroup", &kAutofillGroupControl},
    CoreControlRow{"Banner", &kBannerControl},
    CoreControlRow{"BottomAppBar", &kBottomAppBarControl},
    CoreControlRow{"BottomSheet", &kBottomSheetControl},
    CoreControlRow{"Canvas", &kCanvasControl},
    CoreControlRow{"Card", &kCardControl},
    CoreControlRow{"Chip", &kChipControl},
    CoreControlRow{"CircleAvatar", &kCircleAvatarControl},
    CoreControlRow{"Column", &kColumnControl},
    CoreControlRow{"Container", &kContainerControl},
    CoreControlRow{"ContextMenu", &kContextMenuControl},
    CoreControlRow{"CupertinoActionSheet", &kCupertinoActionSheetControl},
    CoreControlRow{"CupertinoActionSheetAction", &kCupertinoActionSheetActionControl},
    CoreControlRow{"CupertinoActivityIndicator", &kCupertinoActivityIndicatorControl},
    CoreControlRow{"CupertinoAlertDialog", &kCupertinoAlertDialogControl},
    CoreControlRow{"CupertinoAppBar", &kCupertinoAppBarControl},
    CoreControlRow{"CupertinoBottomSheet", &kCupertinoBottomSheetControl},
    CoreControlRow{"CupertinoButton", &kCupertinoButtonControl},
    CoreControlRow{"CupertinoFilledButton", &kCupertinoButtonControl},
    CoreControlRow{"CupertinoTintedButton", &kCupertinoButtonControl},
    CoreControlRow{"CupertinoCheckbox", &kCupertinoCheckboxControl},
    CoreControlRow{"CupertinoContextMenu", &kCupertinoContextMenuControl},
    CoreControlRow{"CupertinoContextMenuAction", &kCupertinoContextMenuActionControl},
    CoreControlRow{"CupertinoDatePicker", &kCupertinoDatePickerControl},
    CoreControlRow{"CupertinoDialogAction", &kCupertinoDialogActionControl},
    CoreControlRow{"CupertinoListTile", &kCupertinoListTileControl},
    CoreControlRow{"CupertinoNavigationBar", &kCupertinoNavigationBarControl},
    CoreControlRow{"CupertinoPicker", &kCupertinoPickerControl},
    CoreControlRow{"CupertinoRadio", &kCupertinoRadioControl},
    CoreControlRow{"CupertinoSegmentedButton", &kCupertinoSegmentedButtonControl},
    CoreControlRow{"CupertinoSlider", &kCupertinoSliderControl},
    CoreControlRow{"CupertinoSlidingSegmentedButton", &kCupertinoSlidingSegmentedButtonControl},
    CoreControlRow{"CupertinoSwitch", &kCupertinoSwitchControl},
    CoreControlRow{"CupertinoTextField", &kCupertinoTextFieldControl},
    CoreControlRow{"CupertinoTimerPicker", &kCupertinoTimerPickerControl},
    CoreControlRow{"DataTable", &kDataTableControl},
    CoreControlRow{"DatePicker", &kDatePickerControl},
    CoreControlRow{"DateRangePicker", &kDateRangePickerControl},
    CoreControlRow{"Dismissible", &kDismissibleControl},
    CoreControlRow{"Divider", &kDividerControl},
    CoreControlRow{"DragTarget", &kDragTargetControl},
    CoreControlRow{"Draggable", &kDraggableControl},
    CoreControlRow{"Dropdown", &kDropdownControl},
    CoreControlRow{"DropdownM2", &kDropdownM2Control},
    CoreControlRow{"ExpansionPanelList", &kExpansionPanelListControl},
    CoreControlRow{"ExpansionTile", &kExpansionTileControl},
    CoreControlRow{"MivoApp", &kMivoAppControl},
    CoreControlRow{"FloatingActionButton", &kFloatingActionButtonControl},
    CoreControlRow{"GestureDetector", &kGestureDetectorControl},
    CoreControlRow{"GridView", &kGridViewControl},
    CoreControlRow{"Hero", &kHeroControl},
    CoreControlRow{"Icon", &kIconControl},
    CoreControlRow{"IconButton", &kIconButtonControl},
    CoreControlRow{"FilledIconButton", &kIconButtonControl},
    CoreControlRow{"FilledTonalIconButton", &kIconButtonControl},
    CoreControlRow{"OutlinedIconButton", &kIconButtonControl},
    CoreControlRow{"Image", &kImageControl},
    CoreControlRow{"InteractiveViewer", &kInteractiveViewerControl},
    CoreControlRow{"KeyboardListener", &kKeyboardListenerControl},
    CoreControlRow{"ListTile", &kListTileControl},
    CoreControlRow{"ListView", &kListViewControl},
    CoreControlRow{"Markdown", &kMarkdownControl},
    CoreControlRow{"MenuBar", &kMenuBarControl},
    CoreControlRow{"MenuItemButton", &kMenuItemButtonControl},
    CoreControlRow{"MergeSemantics", &kMergeSemanticsControl},
    CoreControlRow{"NavigationBar", &kNavigationBarControl},
    CoreControlRow{"NavigationBarDestination", &kNavigationBarDestinationControl},
    CoreControlRow{"NavigationDrawer", &kNavigationDrawerControl},
    CoreControlRow{"NavigationRail", &kNavigationRailControl},
    CoreControlRow{"Page", &kPageControl},
    CoreControlRow{"Pagelet", &kPageletControl},
    CoreControlRow{"PageView", &kPageViewControl},
    CoreControlRow{"Placeholder", &kPlaceholderControl},
    CoreControlRow{"PopupMenuButton", &kPopupMenuButtonControl},
    CoreControlRow{"ProgressBar", &kProgressBarControl},
    CoreControlRow{"ProgressRing", &kProgressRingControl},
    CoreControlRow{"RadioGroup", &kRadioGroupControl},
    CoreControlRow{"RangeSlider", &kRangeSliderControl},
    CoreControlRow{"RawImage", &kRawImageControl},
    CoreControlRow{"ReorderableDragHandle", &kReorderableDragHandleControl},
    CoreControlRow{"ReorderableListView", &kReorderableListViewControl},
    CoreControlRow{"ResponsiveRow", &kResponsiveRowControl},
    CoreControlRow{"RotatedBox", &kRotatedBoxControl},
    CoreControlRow{"Row", &kRowControl},
    CoreControlRow{"SafeArea", &kSafeAreaControl},
    CoreControlRow{"Screenshot", &kScreenshotControl},
    CoreControlRow{"SearchBar", &kSearchBarControl},
    CoreControlRow{"SegmentedButton", &kSegmentedButtonControl},
    CoreControlRow{"SelectionArea", &kSelectionAreaControl},
    CoreControlRow{"Semantics", &kSemanticsControl},
    CoreControlRow{"ShaderMask", &kShaderMaskControl},
    CoreControlRow{"Shimmer", &kShimmerControl},
    CoreControlRow{"SnackBar", &kSnackBarControl},
    CoreControlRow{"Stack", &kStackControl},
    CoreControlRow{"SubmenuButton", &kSubmenuButtonControl},
    CoreControlRow{"Tab", &kTabControl},
    CoreControlRow{"TabBar", &kTabBarControl},
    CoreControlRow{"TabBarView", &kTabBarViewControl},
    CoreControlRow{"Tabs", &kTabsControl},
    CoreControlRow{"Text", &kTextControl},
    CoreControlRow{"TimePicker", &kTimePickerControl},
    CoreControlRow{"TransparentPointer", &kTransparentPointerControl},
    CoreControlRow{"VerticalDivider", &kVerticalDividerControl},
    CoreControlRow{"View", &kViewControl},
    CoreControlRow{"WindowDragArea", &kWindowDragAreaControl},
};

} // namespace

// Includes the alias rows, so one element can appear in several rows of the returned view.
std::span<const CoreControlRow> coreControlTable()
{
    // The static array converts to a span of const rows without copying, and the span stays valid
    // for the program's life.
    return kRows;
}

// Answers the element for an exact, case-sensitive byte match of the whole name, or null; aliases
// answer the same element pointer.
const ElementType *findCoreElementType(std::string_view typeName)
{
    // Built once; looked up on every element build without allocating.
    static const QHash<QByteArrayView, const ElementType *> byName = [] {
        QHash<QByteArrayView, const ElementType *> map;
        // Reserving the row count up front lets the insertions below run without rehashing.
        map.reserve(qsizetype(kRows.size()));
        // Keys are views into the string literals of kRows, which live for the whole program, so
        // the hash holds no copies of the names. QHash::insert replaces an existing key, so if a
        // name were listed twice the later row would win.
        for (const CoreControlRow &row : kRows)
            map.insert(QByteArrayView(row.typeName), row.element);
        return map;
    }();
    // The view is built from data and size, so the argument need not end in a null byte; a name
    // with other letter case or a trailing space finds nothing and gets null.
    return byName.value(QByteArrayView(typeName.data(), qsizetype(typeName.size())), nullptr);
}

// Answers true for an element with its own url without checking that url; otherwise checks the
// resource path once per element and remembers the answer.
bool elementFileExists(const ElementType &type)
{
    if (type.url)
        return true;
    // Keyed by the element's address, so aliases of one element share an entry. Missing files are
    // remembered as well as found ones, so no element's resource path is checked twice.
    static QHash<const ElementType *, bool> known;
    auto it = known.constFind(&type);
    if (it != known.constEnd())
        return *it;
    // For kTextControl this checks ":/Harbolt/TextControl.qml"; the family takes no part in the
    // path.
    const bool exists = QFile::exists(QStringLiteral(":/Harbolt/%1.qml").arg(QLatin1String(type.className)));
    known.insert(&type, exists);
    return exists;
}

QUrl elementUrl(const ElementType &type)
{
    // An element's own url is read as UTF-8 text and used as it stands.
    if (type.url)
        return QUrl(QString::fromUtf8(type.url));
    // The "qrc:" URL names the same resource that elementFileExists checked through the ":/" path,
    // e.g. "qrc:/Harbolt/TextControl.qml"; it is built even when that file does not exist.
    return QUrl(QStringLiteral("qrc:/Harbolt/%1.qml").arg(QLatin1String(type.className)));
}
