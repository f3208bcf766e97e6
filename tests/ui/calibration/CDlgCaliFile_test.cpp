// The calibration-set dialog driven as the operator does: pick a set, type a
// name, press the buttons and links; then the sets file, the settings file
// and the messages are checked.
#include "ui/calibration/CDlgCaliFile.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "CaliDialogHome.h"
#include "platform/qt/LanguageModule.h"
#include "platform/qt/QtTestApp.h"
#include "TestPaths.h"

namespace {

using Texts = std::vector<std::string>;

class CDlgCaliFileTest : public CaliDialogHome {
protected:
    // Sets saved from the store's values, with VerErr telling them apart.
    void MakeSets(const Texts& names) {
        int marker = 1;
        for (const std::string& name : names) {
            store->VerErr = {marker, marker};
            ASSERT_TRUE(store->SaveCaliSet(name));
            ++marker;
        }
        store->VerErr = {0, 0};
    }
    static Texts Shown(const CDlgCaliFile& dialog) {
        Texts names;
        for (int i = 0; i < dialog.MediaList()->count(); ++i)
            names.push_back(dialog.MediaList()->itemText(i).toStdString());
        return names;
    }
    // A loaded set is padded to one value per head; the test sets give two.
    static std::vector<int> FirstTwo(const std::vector<int>& values) {
        return {values.begin(), values.begin() + std::min<size_t>(2, values.size())};
    }
    Texts Listed() {
        Texts names;
        store->LoadCaliList(names);
        return names;
    }
    void Add(CDlgCaliFile& dialog, const char* name) {
        dialog.NameEdit()->setText(QString::fromUtf8(name));
        dialog.OnAddMedia();
    }
};

TEST_F(CDlgCaliFileTest, OpensOnTheCurrentSetClampedToTheList) {
    MakeSets({"PET", "Glass", "PVC"});
    struct Case {
        int stored;
        int selected;
    };
    for (const Case c : {Case{7, 2}, Case{-3, 0}, Case{1, 1}}) {
        store->CaliFileCurIndex = c.stored;
        CDlgCaliFile dialog;
        EXPECT_EQ(Shown(dialog), (Texts{"PET", "Glass", "PVC"}));
        EXPECT_EQ(dialog.MediaList()->currentIndex(), c.selected) << c.stored;
        EXPECT_EQ(store->CaliFileCurIndex, c.selected);
    }
}

TEST_F(CDlgCaliFileTest, WithoutSetsTheButtonsSayNoMedia) {
    store->CaliFileCurIndex = 4;
    CDlgCaliFile dialog;
    EXPECT_EQ(dialog.MediaList()->count(), 0);
    EXPECT_EQ(store->CaliFileCurIndex, 0);
    dialog.OnApply();
    dialog.OnSave();
    dialog.OnDelete();
    EXPECT_EQ(boxes, (Texts{"无介质！", "无介质！", "无介质！"}));
    EXPECT_TRUE(Listed().empty());
}

TEST_F(CDlgCaliFileTest, ApplyLoadsTheSelectedSetAndSavesTheSettings) {
    MakeSets({"PET", "Glass"});
    CDlgCaliFile dialog;
    dialog.MediaList()->setCurrentIndex(1);
    store->VerErr = {9, 9};
    dialog.OnApply();
    EXPECT_EQ(FirstTwo(store->VerErr), (std::vector<int>{2, 2}));
    EXPECT_EQ(store->CaliFileCurIndex, 1);
    EXPECT_EQ(SavedValue("CaliFileCurIndex"), "1");
    EXPECT_EQ(LastBox(), "加载成功！");
}

TEST_F(CDlgCaliFileTest, AnApplyTheStoreRefusesChangesNothing) {
    // "Empty" is listed but its section holds no values.
    home.Write("Test/P_CALI.ini", IniText({"[CALISYS]", "CaliList=PET&Empty"}));
    store->CaliFileCurIndex = 0;
    store->SaveParam();
    CDlgCaliFile dialog;
    dialog.MediaList()->setCurrentIndex(1);
    store->VerErr = {9, 9};
    dialog.OnApply();
    EXPECT_EQ(FirstTwo(store->VerErr), (std::vector<int>{9, 9}));
    EXPECT_EQ(store->CaliFileCurIndex, 0);
    EXPECT_EQ(SavedValue("CaliFileCurIndex"), "0");
    ASSERT_EQ(boxes.size(), 1u);  // the store's own reason
    EXPECT_NE(boxes[0], "加载成功！");
}

TEST_F(CDlgCaliFileTest, AddingAppendsTheSetAndMakesItCurrent) {
    MakeSets({"PET", "Glass"});
    CDlgCaliFile dialog;
    store->VerErr = {5, 6};
    Add(dialog, "PVC");
    EXPECT_EQ(Shown(dialog), (Texts{"PET", "Glass", "PVC"}));
    EXPECT_EQ(Listed(), (Texts{"PET", "Glass", "PVC"}));
    EXPECT_EQ(dialog.MediaList()->currentIndex(), 2);
    EXPECT_EQ(SavedValue("CaliFileCurIndex"), "2");
    EXPECT_TRUE(dialog.NameEdit()->text().isEmpty());
    EXPECT_EQ(LastBox(), "添加成功！");
    // The new set holds the program's values.
    store->VerErr = {0, 0};
    ASSERT_TRUE(store->LoadCaliSet("PVC"));
    EXPECT_EQ(FirstTwo(store->VerErr), (std::vector<int>{5, 6}));
}

TEST_F(CDlgCaliFileTest, AddingRefusesEmptyListedAndUnsoundNames) {
    MakeSets({"PET", "Glass"});
    struct Case {
        const char* name;
        const char* message;  // nullptr: the store's own reason
    };
    const Case cases[] = {
        {"", "介质为空！"},
        {"PET", "介质名称已在列表中！"},
        // Would share the section of "PET" in the file.
        {"pet", nullptr},
        {"a&b", nullptr},
        {"a[b]", nullptr},
        {"x=y", nullptr},
        {"x;y", nullptr},
        {"two\nlines", nullptr},
        {" PVC", nullptr},
    };
    for (const Case& c : cases) {
        CDlgCaliFile dialog;
        boxes.clear();
        Add(dialog, c.name);
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        if (c.message) {
            EXPECT_EQ(boxes[0], c.message);
        }
        EXPECT_NE(boxes[0], "添加成功！") << c.name;
        EXPECT_EQ(Listed(), (Texts{"PET", "Glass"})) << c.name;
        EXPECT_EQ(Shown(dialog), (Texts{"PET", "Glass"})) << c.name;
        // The refused name stays in the box to be mended.
        EXPECT_EQ(dialog.NameEdit()->text().toStdString(), c.name);
    }
}

TEST_F(CDlgCaliFileTest, DeletingSelectsTheNextSetOrTheNewLast) {
    struct Case {
        Texts sets;
        int deleted;
        Texts left;
        int selected;
        const char* saved;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, 1, {"A", "C"}, 1, "1"},
        {{"A", "B", "C"}, 2, {"A", "B"}, 1, "1"},
        {{"A", "B", "C"}, 0, {"B", "C"}, 0, "0"},
        // Nothing left: no selection, and the store keeps an index its key
        // holds.
        {{"A"}, 0, {}, -1, "0"},
    };
    for (const Case& c : cases) {
        for (const std::string& name : Listed()) store->DeleteCaliSet(name);
        MakeSets(c.sets);
        CDlgCaliFile dialog;
        dialog.MediaList()->setCurrentIndex(c.deleted);
        boxes.clear();
        dialog.OnDelete();
        EXPECT_EQ(Listed(), c.left);
        EXPECT_EQ(Shown(dialog), c.left);
        EXPECT_EQ(dialog.MediaList()->currentIndex(), c.selected);
        EXPECT_EQ(SavedValue("CaliFileCurIndex"), c.saved);
        EXPECT_EQ(boxes, (Texts{"删除成功！"}));
    }
}

TEST_F(CDlgCaliFileTest, SaveOverwritesTheSelectedSetWithoutAQuestion) {
    MakeSets({"PET", "Glass"});
    store->CaliFileCurIndex = 0;
    store->SaveParam();
    CDlgCaliFile dialog;
    dialog.MediaList()->setCurrentIndex(1);
    store->VerErr = {7, 8};
    dialog.OnSave();
    EXPECT_EQ(boxes, (Texts{"保存成功！"}));
    EXPECT_EQ(dialog.MediaList()->currentIndex(), 1);
    EXPECT_EQ(SavedValue("CaliFileCurIndex"), "0");  // settings untouched
    store->VerErr = {0, 0};
    ASSERT_TRUE(store->LoadCaliSet("Glass"));
    EXPECT_EQ(FirstTwo(store->VerErr), (std::vector<int>{7, 8}));
    ASSERT_TRUE(store->LoadCaliSet("PET"));
    EXPECT_EQ(FirstTwo(store->VerErr), (std::vector<int>{1, 1}));
}

TEST_F(CDlgCaliFileTest, LinksStoreTheSelectionCloseAndAskTheFrame) {
    MakeSets({"PET", "Glass", "PVC"});
    struct Case {
        const char* link;
        int command;
    };
    for (const Case c : {Case{"stepLink", 1448}, Case{"horiLink", 1447}}) {
        store->CaliFileCurIndex = 0;
        CDlgCaliFile dialog;
        QTimer::singleShot(0, &dialog, [&] {
            dialog.MediaList()->setCurrentIndex(1);
            emit dialog.findChild<QLabel*>(c.link)->linkActivated(QStringLiteral("#"));
        });
        EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
        EXPECT_EQ(dialog.RequestedFrameCommand(), c.command);
        EXPECT_EQ(SavedValue("CaliFileCurIndex"), "1");
    }
}

TEST_F(CDlgCaliFileTest, CancelKeepsTheSettingsButNotUndoneSets) {
    MakeSets({"PET", "Glass"});
    store->CaliFileCurIndex = 0;
    store->SaveParam();
    CDlgCaliFile dialog;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.MediaList()->setCurrentIndex(1);
        dialog.OnSave();
        dialog.reject();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
    EXPECT_EQ(dialog.RequestedFrameCommand(), 0);
    EXPECT_EQ(SavedValue("CaliFileCurIndex"), "0");
    EXPECT_EQ(boxes, (Texts{"保存成功！"}));
}

TEST_F(CDlgCaliFileTest, OkStoresTheSelection) {
    MakeSets({"PET", "Glass"});
    CDlgCaliFile dialog;
    dialog.MediaList()->setCurrentIndex(1);
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.RequestedFrameCommand(), 0);
    EXPECT_EQ(SavedValue("CaliFileCurIndex"), "1");
}

}  // namespace

namespace {

// A refused set name is told in the language in use, as the program's other
// texts are, with what a name may hold: Chinese built in, English and Turkish
// from their modules; and nothing is added.
TEST_F(CDlgCaliFileTest, ARefusedNameIsToldInTheLanguageInUse) {
    MakeSets({"PET"});
    const struct {
        const char* module;  // none: the built-in Chinese
        const char* expected;
    } cases[] = {
        {nullptr,
         "校准参数名称无效：名称至少1个字符，首尾不能有空格，不能含有 & [ ] = ; 或控制字符。"},
        {"StResEng_x64.qm",
         "Invalid calibration set name: it takes at least 1 character, no blank at either end "
         "and none of & [ ] = ; or control characters."},
        {"StResTur_x64.qm",
         "Geçersiz kalibrasyon seti adı: ad en az 1 karakter olmalı, başında veya sonunda boşluk "
         "olmamalı ve & [ ] = ; ya da denetim karakterleri içermemeli."},
    };
    for (const auto& c : cases) {
        platform::qt::LanguageModule module;
        if (c.module) {
            ASSERT_TRUE(module.Load(std::string(stelmar_test::BinDir()) + "/" + c.module));
        }
        CDlgCaliFile dialog;
        for (const char* name : {"a&b", " lead"}) {
            boxes.clear();
            Add(dialog, name);
            EXPECT_EQ(boxes, Texts{c.expected}) << name;
            EXPECT_EQ(Listed(), Texts{"PET"}) << name;
        }
    }
}

}  // namespace
