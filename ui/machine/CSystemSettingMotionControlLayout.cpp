// The controls of the motion control page and what each button does.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "platform/StringTable.h"
#include "platform/qt/QtText.h"
#include "ui/common/DialogKeyForwarder.h"
#include "ui/machine/CSystemSettingMotionControl.h"
#include "ui/machine/MotionPageIds.h"

using namespace motion_page;

namespace {

using platform::qt::Res;

}  // namespace

// Takes two cells, the label in the given column and the edit in the next, so neighbours in a row
// must be two columns apart. The edit is registered under its id but not bound; a caller that
// wants it loaded and stored binds the returned pointer. The widgets get their parent from the
// layout.
QLineEdit* CSystemSettingMotionControl::AddEdit(QGridLayout* grid, int row, int column, int id,
                                                const QString& label, bool digits) {
    auto* edit = new QLineEdit;
    edit->setMaximumWidth(90);
    // The pattern lets empty text through but no sign, point or space. The validator is a child of
    // the edit and goes with it.
    if (digits)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    if (!label.isEmpty()) grid->addWidget(new QLabel(label), row, column);
    grid->addWidget(edit, row, column + 1);
    m_controls[id] = edit;
    return edit;
}

// Takes a single cell and connects nothing; the caller wires the click.
QPushButton* CSystemSettingMotionControl::AddButton(QGridLayout* grid, int row, int column, int id,
                                                    const QString& text) {
    auto* button = new QPushButton(text);
    grid->addWidget(button, row, column);
    m_controls[id] = button;
    return button;
}

void CSystemSettingMotionControl::CreateCompensationGroups(QGridLayout* layout) {
    // The index picks the id row, the pulse label, the slot in m_values, the MotionGroup value and
    // the layout column at once, so all of these must keep the same order.
    for (int g = 0; g < 4; ++g) {
        const CompensationIds& ids = kCompensationIds[g];
        auto* box = new QGroupBox(tr(ids.title), this);
        auto* grid = new QGridLayout(box);
        const bool digits = true;
        QLineEdit* first = AddEdit(grid, 0, 0, ids.first, tr(ids.firstLabel), digits);
        QLineEdit* second = AddEdit(grid, 1, 0, ids.second, tr(ids.secondLabel), digits);
        // Not bound, so the binder neither fills nor reads the pulse edit.
        AddEdit(grid, 2, 0, ids.pulse, tr(kPulseLabels[g]), false);
        auto& pair = m_values.compensation[static_cast<std::size_t>(g)];
        // The binder keeps the address of the value, so m_values must stay where it is for as long
        // as the bindings are used.
        m_binder.Bind(first, &pair[0]);
        m_binder.Bind(second, &pair[1]);
        // The lambdas capture this copy by value, because they run long after the loop has ended.
        const auto group = static_cast<MotionGroup>(g);
        connect(AddButton(grid, 3, 0, ids.query, tr("查询")), &QPushButton::clicked, this,
                [this, group] { OnQueryCompensation(group); });
        connect(AddButton(grid, 3, 1, ids.set, tr("设置")), &QPushButton::clicked, this,
                [this, group] { OnSetCompensation(group); });
        layout->addWidget(box, 0, g);
    }
    // Has to follow the loop: operator[] on an id not yet registered would insert a null pointer
    // and then call through it.
    m_controls[kXLeft]->setToolTip(Res(4160));
    m_controls[kXRight]->setToolTip(Res(4160));
    // textEdited reports typing only, so filling the edit with setText does not mark the page as
    // modified.
    connect(Edit(kXRight), &QLineEdit::textEdited, this, [this] { SetModified(true); });

    // The Z calibration group has no function on these machines.
    auto* z = new QGroupBox(tr("Z向校准"), this);
    auto* grid = new QGridLayout(z);
    // These controls are registered because the enable rules name their ids. They have no binding,
    // and the two buttons have no handler.
    AddEdit(grid, 0, 0, kZLeft, tr("左校准"), false);
    AddEdit(grid, 1, 0, kZRight, tr("右校准"), false);
    AddEdit(grid, 2, 0, kZHeight, tr("高度校准"), false);
    AddButton(grid, 3, 0, kZQuery, tr("查询"));
    AddButton(grid, 3, 1, kZSet, tr("设置"));
    layout->addWidget(z, 0, 4);
}

void CSystemSettingMotionControl::CreateSpeedGroup(QGridLayout* layout) {
    auto* box = new QGroupBox(tr("速度"), this);
    auto* grid = new QGridLayout(box);
    // The box is in the map too, so the whole group can be reached by one id.
    m_controls[kSpeedGroup] = box;
    // Four speeds to a row, each with label and edit: speed 5 falls in row 1, label in column 2,
    // edit in column 3. The Y row is row 4, so up to 16 X speeds fit above it, and columns 0 to 7
    // are taken, which puts the buttons in column 8.
    for (int i = 0; i < MotionPageValues::kXSpeeds; ++i) {
        QLineEdit* edit =
            AddEdit(grid, i / 4, 2 * (i % 4), kXSpeedFirst + i, QString("X%1").arg(i), true);
        edit->setToolTip(Res(4161));
        // Binds the address of a vector element. The vector must already have its full size here
        // and must not reallocate later, so loads and queries have to write into it in place.
        m_binder.Bind(edit, &m_values.xSpeeds[static_cast<std::size_t>(i)]);
        connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(true); });
    }
    // All Y speeds share one row, and the buttons start in column 8, so there is room for four.
    for (int i = 0; i < MotionPageValues::kYSpeeds; ++i) {
        QLineEdit* edit = AddEdit(grid, 4, 2 * i, kYSpeedFirst + i, QString("Y%1").arg(i), true);
        m_binder.Bind(edit, &m_values.ySpeeds[static_cast<std::size_t>(i)]);
    }
    connect(AddButton(grid, 0, 8, kXSpeedQuery, tr("查询")), &QPushButton::clicked, this,
            [this] { OnQuerySpeeds(false); });
    connect(AddButton(grid, 1, 8, kXSpeedSet, tr("设置")), &QPushButton::clicked, this,
            [this] { OnSetSpeeds(false); });
    connect(AddButton(grid, 4, 8, kYSpeedQuery, tr("查询")), &QPushButton::clicked, this,
            [this] { OnQuerySpeeds(true); });
    connect(AddButton(grid, 4, 9, kYSpeedSet, tr("设置")), &QPushButton::clicked, this,
            [this] { OnSetSpeeds(true); });
    // Hiding the box does not undo the bindings: the speeds are still loaded and stored with the
    // rest of the page.
    box->hide();
    layout->addWidget(box, 1, 0, 1, 5);
}

void CSystemSettingMotionControl::CreateOptionGroup(QGridLayout* layout) {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    // These edits have no digit validator, so text that is not a number gets as far as the binder.
    m_binder.Bind(AddEdit(grid, 0, 0, kHandSpeedY, tr("Y-手动速度"), false), &m_values.handSpeedY);
    m_binder.Bind(AddEdit(grid, 1, 0, kHandSpeedX, tr("X-手动速度"), false), &m_values.handSpeedX);
    m_binder.Bind(AddEdit(grid, 2, 0, kFastSpeedX, tr("X-快进速度"), false), &m_values.fastSpeedX);

    // Builds a labelled list over two cells and registers it; a null value would leave it unbound.
    // Capturing by reference is fine here because the lambda is used only within this function,
    // unlike the click handlers, which capture just the page.
    const auto combo = [&](int row, int column, int id, const char* label,
                           std::initializer_list<const char*> items, int* value) {
        auto* c = new QComboBox;
        for (const char* item : items) c->addItem(tr(item));
        grid->addWidget(new QLabel(tr(label)), row, column);
        grid->addWidget(c, row, column + 1);
        m_controls[id] = c;
        if (value) m_binder.Bind(c, value);
        return c;
    };
    combo(3, 0, kCarriageDirection, "小车方向", {"自动", "正向", "反向"},
          &m_values.carriageDirection);
    combo(0, 2, kStay, "闪喷位置", {"默认", "左边", "右边"}, &m_values.stayPosition);
    combo(1, 2, kLedType, "LED灯类型", {"普通LED灯", "单段可控GD4", "双段可控GD8", "单段可控GD8"},
          &m_values.ledType);
    m_binder.Bind(AddEdit(grid, 2, 2, kBits, tr("位"), false), &m_values.bitsPerPixel);

    // The Y directions are kept by the parameters page; these lists are not used.
    auto* directions = new QWidget;
    auto* directionGrid = new QGridLayout(directions);
    directionGrid->setContentsMargins(0, 0, 0, 0);
    // Index 0 is the manual direction and 1 the stepping one. Neither list is bound, so loading
    // and storing pass them by.
    for (int i = 0; i < 2; ++i) {
        auto* c = new QComboBox;
        for (const char* item : {"自动", "正向", "反向"}) c->addItem(tr(item));
        directionGrid->addWidget(new QLabel(i == 0 ? tr("Y方向(手动)") : tr("Y方向(步进)")), i, 0);
        directionGrid->addWidget(c, i, 1);
        m_controls[i == 0 ? kYHandDirection : kYAutoDirection] = c;
    }
    m_controls[kYDirections] = directions;
    directions->hide();
    grid->addWidget(directions, 3, 2, 1, 2);

    // Spans two columns, because the box carries its own label. It returns the check box so that
    // callers can hide it or connect it further.
    const auto check = [&](int row, int column, int id, const char* label, int* value) {
        auto* c = new QCheckBox(tr(label));
        grid->addWidget(c, row, column, 1, 2);
        m_controls[id] = c;
        m_binder.Bind(c, value);
        return c;
    };
    check(4, 0, kInkTest, "墨水测试模式", &m_values.inkTestIfUse);
    m_binder.Bind(AddEdit(grid, 5, 0, kInkTestBlankPass, tr("步进间隔"), false),
                  &m_values.inkTestBlankPass);
    m_binder.Bind(AddEdit(grid, 6, 0, kInkTestStepLength, tr("步进长度(mm)"), false),
                  &m_values.inkTestStepLength);
    check(4, 2, kMultiOrigin, "是否支持双工位", &m_values.multiOrigin);
    check(5, 2, kRicohShift, "理光喷头孔位补偿", &m_values.ricohInternalShift);
    QCheckBox* feeding = check(6, 2, kAlarmFeeding, "缺料报警", &m_values.alarmFeedingMedia);
    QCheckBox* waste = check(7, 2, kAlarmWaste, "废液灌报警", &m_values.alarmWasteTank);
    check(7, 0, kFullCpu, "全速CPU模式", &m_values.fullCpuMode);
    check(8, 0, kLackInk, "缺墨暂停打印", &m_values.lackInkStopPrint);
    // This alarm and the next are hidden but stay bound, so their values keep travelling through
    // load and store.
    check(8, 2, kAlarmDoor, "门开关报警", &m_values.alarmDoor)->hide();
    check(9, 2, kAlarmGrating, "X轴光幕报警", &m_values.alarmXGrating)->hide();
    // clicked comes from the user and not from setChecked, so ticking a box in code leaves the
    // page unmarked.
    for (QCheckBox* c : {feeding, waste})
        connect(c, &QCheckBox::clicked, this, [this] { SetModified(true); });

    auto* tools = new QHBoxLayout;
    // Registers by hand what AddButton would, since these buttons share a row layout instead of
    // taking grid cells. That layout has no parent yet; the buttons get theirs when it is added to
    // the grid below.
    const auto tool = [&](int id, const char* text) {
        auto* b = new QPushButton(tr(text));
        m_controls[id] = b;
        tools->addWidget(b);
        return b;
    };
    connect(tool(kKyoWave, "KyoWave"), &QPushButton::clicked, this, [this] { OnKyoceraWave(); });
    connect(tool(kRicohWave, "RicohWave"), &QPushButton::clicked, this, [this] { OnRicohWave(); });
    QPushButton* hardware = tool(kHardware, "硬件烧写");
    connect(hardware, &QPushButton::clicked, this, [this] { OnHardwareUpgrade(); });
    // Hidden, though its id and handler are in place.
    hardware->hide();
    tools->addStretch(1);
    grid->addLayout(tools, 10, 0, 1, 4);

    auto* height = new QHBoxLayout;
    // Not bound to m_values: the height is no part of the page's load and store, and only
    // OnSetMinCarriageHeight reads it, on a click of the button beside it.
    auto* heightEdit = new QLineEdit;
    heightEdit->setMaximumWidth(90);
    m_controls[kMinHeight] = heightEdit;
    height->addWidget(new QLabel(tr("小车最低高度限制(仅TVQ)")));
    height->addWidget(heightEdit);
    height->addWidget(new QLabel("mm"));
    auto* setHeight = new QPushButton(tr("设置高度"));
    m_controls[kMinHeightSet] = setHeight;
    connect(setHeight, &QPushButton::clicked, this, [this] { OnSetMinCarriageHeight(); });
    height->addWidget(setHeight);
    height->addStretch(1);
    grid->addLayout(height, 11, 0, 1, 4);
    layout->addWidget(box, 2, 0, 1, 5);
}

// Has to finish before anything looks up a control by id. The three builders use fixed rows:
// compensations and Z in row 0, speeds in row 1, options in row 2. Without a frame no key
// forwarder is made.
void CSystemSettingMotionControl::CreateControls() {
    if (m_pFrame) new DialogKeyForwarder(this, m_pFrame);
    auto* layout = new QGridLayout(this);
    CreateCompensationGroups(layout);
    CreateSpeedGroup(layout);
    CreateOptionGroup(layout);
    // Row 3 is empty and takes the spare height, which keeps the groups together at the top.
    layout->setRowStretch(3, 1);
}
