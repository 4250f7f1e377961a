#include "render/core_control_table.h"

#include <QFile>
#include <QHash>

#include <array>

// The elements of the built-in control types. A type whose element file does not exist yet has
// no element: the factory answers nothing for it, and its ControlWidget shows
// "Unknown control: <type>". Adding a control type means adding its element file.
namespace {

using enum KeyRule;
using enum WrapperKind;

constexpr ElementType kAdaptiveAlertDialogControl{"AdaptiveAlertDialogControl", nullptr, Plain, None};
constexpr ElementType kAdaptiveButtonControl{"AdaptiveButtonControl", nullptr, Plain, Layout};
constexpr ElementType kAdaptiveCheckboxControl{"AdaptiveCheckboxControl", nullptr, Plain, Layout};
constexpr ElementType kAdaptiveRadioControl{"AdaptiveRadioControl", nullptr, Plain, Layout};
constexpr ElementType kAdaptiveSliderControl{"AdaptiveSliderControl", nullptr, Plain, Layout};
constexpr ElementType kAdaptiveSwitchControl{"AdaptiveSwitchControl", nullptr, Plain, Layout};
constexpr ElementType kAdaptiveTextFieldControl{"AdaptiveTextFieldControl", nullptr, Plain, Layout};
constexpr ElementType kAnimatedSwitcherControl{"AnimatedSwitcherControl", nullptr, Plain, Layout};
constexpr ElementType kAppBarControl{"AppBarControl", nullptr, Plain, Base};
constexpr ElementType kAutoCompleteControl{"AutoCompleteControl", nullptr, Plain, Layout};
constexpr ElementType kAutofillGroupControl{"AutofillGroupControl", nullptr, Plain, Layout};
constexpr ElementType kBannerControl{"BannerControl", nullptr, Plain, None};
constexpr ElementType kBottomAppBarControl{"BottomAppBarControl", nullptr, Plain, Layout};
constexpr ElementType kBottomSheetControl{"BottomSheetControl", nullptr, Default, None};
constexpr ElementType kCanvasControl{"CanvasControl", nullptr, Default, Layout};
constexpr ElementType kCardControl{"CardControl", nullptr, Plain, Layout};
constexpr ElementType kChipControl{"ChipControl", nullptr, Default, Layout};
constexpr ElementType kCircleAvatarControl{"CircleAvatarControl", nullptr, Plain, Layout};
constexpr ElementType kColumnControl{"ColumnControl", nullptr, Plain, Layout};
constexpr ElementType kContainerControl{"ContainerControl", nullptr, Plain, Layout};
constexpr ElementType kContextMenuControl{"ContextMenuControl", nullptr, Plain, Layout};
constexpr ElementType kCupertinoActionSheetActionControl{"CupertinoActionSheetActionControl", nullptr, Plain, Layout};
constexpr ElementType kCupertinoActionSheetControl{"CupertinoActionSheetControl", nullptr, Plain, None};
constexpr ElementType kCupertinoActivityIndicatorControl{"CupertinoActivityIndicatorControl", nullptr, Plain, Layout};
constexpr ElementType kCupertinoAlertDialogControl{"CupertinoAlertDialogControl", nullptr, Plain, None};
constexpr ElementType kCupertinoAppBarControl{"CupertinoAppBarControl", nullptr, Plain, Base};
constexpr ElementType kCupertinoBottomSheetControl{"CupertinoBottomSheetControl", nullptr, Plain, None};
constexpr ElementType kCupertinoButtonControl{"CupertinoButtonControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoCheckboxControl{"CupertinoCheckboxControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoContextMenuActionControl{"CupertinoContextMenuActionControl", nullptr, Plain, Layout};
constexpr ElementType kCupertinoContextMenuControl{"CupertinoContextMenuControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoDatePickerControl{"CupertinoDatePickerControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoDialogActionControl{"CupertinoDialogActionControl", nullptr, Plain, Base};
constexpr ElementType kCupertinoListTileControl{"CupertinoListTileControl", nullptr, PlainPlus, Layout};
constexpr ElementType kCupertinoNavigationBarControl{"CupertinoNavigationBarControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoPickerControl{"CupertinoPickerControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoRadioControl{"CupertinoRadioControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoSegmentedButtonControl{"CupertinoSegmentedButtonControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoSliderControl{"CupertinoSliderControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoSlidingSegmentedButtonControl{"CupertinoSlidingSegmentedButtonControl", nullptr, Plain, Layout};
constexpr ElementType kCupertinoSwitchControl{"CupertinoSwitchControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoTextFieldControl{"CupertinoTextFieldControl", nullptr, Default, Layout};
constexpr ElementType kCupertinoTimerPickerControl{"CupertinoTimerPickerControl", nullptr, Default, Layout};
constexpr ElementType kDataTableControl{"DataTableControl", nullptr, Plain, Layout};
constexpr ElementType kDatePickerControl{"DatePickerControl", nullptr, Plain, Layout};
constexpr ElementType kDateRangePickerControl{"DateRangePickerControl", nullptr, Plain, Layout};
constexpr ElementType kDismissibleControl{"DismissibleControl", nullptr, Default, Layout};
constexpr ElementType kDividerControl{"DividerControl", nullptr, Plain, Base};
constexpr ElementType kDragTargetControl{"DragTargetControl", nullptr, Plain, Layout};
constexpr ElementType kDraggableControl{"DraggableControl", nullptr, Plain, Layout};
constexpr ElementType kDropdownControl{"DropdownControl", nullptr, Default, Layout};
constexpr ElementType kDropdownM2Control{"DropdownM2Control", nullptr, Default, Layout};
constexpr ElementType kExpansionPanelListControl{"ExpansionPanelListControl", nullptr, Plain, Layout};
constexpr ElementType kExpansionTileControl{"ExpansionTileControl", nullptr, Plain, Layout};
constexpr ElementType kFloatingActionButtonControl{"FloatingActionButtonControl", nullptr, Plain, Layout};
constexpr ElementType kGestureDetectorControl{"GestureDetectorControl", nullptr, Default, Layout};
constexpr ElementType kGridViewControl{"GridViewControl", nullptr, Default, Layout};
constexpr ElementType kHeroControl{"HeroControl", nullptr, Plain, Layout};
constexpr ElementType kIconButtonControl{"IconButtonControl", nullptr, Default, Layout};
constexpr ElementType kIconControl{"IconControl", nullptr, Plain, Layout};
constexpr ElementType kImageControl{"ImageControl", nullptr, Plain, Layout};
constexpr ElementType kInteractiveViewerControl{"InteractiveViewerControl", nullptr, Default, Layout};
constexpr ElementType kKeyboardListenerControl{"KeyboardListenerControl", nullptr, Fixed, Layout};
constexpr ElementType kListTileControl{"ListTileControl", nullptr, PlainPlus, Layout};
constexpr ElementType kListViewControl{"ListViewControl", nullptr, Default, Layout};
constexpr ElementType kMarkdownControl{"MarkdownControl", nullptr, Plain, Layout};
constexpr ElementType kMenuBarControl{"MenuBarControl", nullptr, Default, Layout};
constexpr ElementType kMenuItemButtonControl{"MenuItemButtonControl", nullptr, Default, Layout};
constexpr ElementType kMergeSemanticsControl{"MergeSemanticsControl", nullptr, Plain, Layout};
constexpr ElementType kMivoAppControl{"MivoAppControl", nullptr, Default, Layout};
constexpr ElementType kNavigationBarControl{"NavigationBarControl", nullptr, Default, Layout};
constexpr ElementType kNavigationBarDestinationControl{"NavigationBarDestinationControl", nullptr, Plain, Base};
constexpr ElementType kNavigationDrawerControl{"NavigationDrawerControl", nullptr, Default, Base};
constexpr ElementType kNavigationRailControl{"NavigationRailControl", nullptr, Default, Layout};
constexpr ElementType kPageControl{"PageControl", nullptr, Default, None};
constexpr ElementType kPageViewControl{"PageViewControl", nullptr, Default, Layout};
constexpr ElementType kPageletControl{"PageletControl", nullptr, Default, Layout};
constexpr ElementType kPlaceholderControl{"PlaceholderControl", nullptr, Plain, Layout};
constexpr ElementType kPopupMenuButtonControl{"PopupMenuButtonControl", nullptr, Plain, Layout};
constexpr ElementType kProgressBarControl{"ProgressBarControl", nullptr, Plain, Layout};
constexpr ElementType kProgressRingControl{"ProgressRingControl", nullptr, Plain, Layout};
constexpr ElementType kRadioGroupControl{"RadioGroupControl", nullptr, Plain, Layout};
constexpr ElementType kRangeSliderControl{"RangeSliderControl", nullptr, Default, Layout};
constexpr ElementType kRawImageControl{"RawImageControl", nullptr, Default, Layout};
constexpr ElementType kReorderableDragHandleControl{"ReorderableDragHandleControl", nullptr, Plain, Layout};
constexpr ElementType kReorderableListViewControl{"ReorderableListViewControl", nullptr, Default, Layout};
constexpr ElementType kResponsiveRowControl{"ResponsiveRowControl", nullptr, Plain, Layout};
constexpr ElementType kRotatedBoxControl{"RotatedBoxControl", nullptr, Plain, Layout};
constexpr ElementType kRowControl{"RowControl", nullptr, Plain, Layout};
constexpr ElementType kSafeAreaControl{"SafeAreaControl", nullptr, Plain, Layout};
constexpr ElementType kScreenshotControl{"ScreenshotControl", nullptr, Default, Layout};
constexpr ElementType kSearchBarControl{"SearchBarControl", nullptr, Default, Layout};
constexpr ElementType kSegmentedButtonControl{"SegmentedButtonControl", nullptr, Default, Layout};
constexpr ElementType kSelectionAreaControl{"SelectionAreaControl", nullptr, Plain, Base};
constexpr ElementType kSemanticsControl{"SemanticsControl", nullptr, Plain, Layout};
constexpr ElementType kShaderMaskControl{"ShaderMaskControl", nullptr, Plain, Layout};
constexpr ElementType kShimmerControl{"ShimmerControl", nullptr, Plain, Layout};
constexpr ElementType kSnackBarControl{"SnackBarControl", nullptr, Plain, None};
constexpr ElementType kStackControl{"StackControl", nullptr, Plain, Layout};
constexpr ElementType kSubmenuButtonControl{"SubmenuButtonControl", nullptr, Default, Layout};
constexpr ElementType kTabBarControl{"TabBarControl", nullptr, Plain, Base};
constexpr ElementType kTabBarViewControl{"TabBarViewControl", nullptr, Plain, Layout};
constexpr ElementType kTabControl{"TabControl", nullptr, PlainPlus, Base};
constexpr ElementType kTabsControl{"TabsControl", nullptr, Default, Layout};
constexpr ElementType kTextControl{"TextControl", nullptr, Plain, Layout};
constexpr ElementType kTimePickerControl{"TimePickerControl", nullptr, Plain, Layout};
constexpr ElementType kTransparentPointerControl{"TransparentPointerControl", nullptr, Plain, Layout};
constexpr ElementType kVerticalDividerControl{"VerticalDividerControl", nullptr, Plain, Base};
constexpr ElementType kViewControl{"ViewControl", nullptr, Default, None};
constexpr ElementType kWindowDragAreaControl{"WindowDragAreaControl", nullptr, Plain, Layout};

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

std::span<const CoreControlRow> coreControlTable()
{
    return kRows;
}

const ElementType *findCoreElementType(std::string_view typeName)
{
    // Built once; looked up on every element build without allocating.
    static const QHash<QByteArrayView, const ElementType *> byName = [] {
        QHash<QByteArrayView, const ElementType *> map;
        map.reserve(qsizetype(kRows.size()));
        for (const CoreControlRow &row : kRows)
            map.insert(QByteArrayView(row.typeName), row.element);
        return map;
    }();
    return byName.value(QByteArrayView(typeName.data(), qsizetype(typeName.size())), nullptr);
}

bool elementFileExists(const ElementType &type)
{
    if (type.url)
        return true;
    static QHash<const ElementType *, bool> known;
    auto it = known.constFind(&type);
    if (it != known.constEnd())
        return *it;
    const bool exists = QFile::exists(QStringLiteral(":/Harbolt/%1.qml").arg(QLatin1String(type.className)));
    known.insert(&type, exists);
    return exists;
}

QUrl elementUrl(const ElementType &type)
{
    if (type.url)
        return QUrl(QString::fromUtf8(type.url));
    return QUrl(QStringLiteral("qrc:/Harbolt/%1.qml").arg(QLatin1String(type.className)));
}
