// A job of another colour count than the heads print is refused at Print
// from the main window, on the stand-in, with a box that names both counts
// in the language in use: the operator learns what to RIP the job again with.

#include <string>
#include <vector>

#include "SampleModelFixture.h"
#include "TestPaths.h"
#include "shell/MainFrameCommandIds.h"

namespace {

using namespace sample_model_test;

using ColourCountRefusal = SampleModelFixture;

// A job of another colour count than the heads' (the four-plane CMYK sample
// opened on the default model, whose heads print six): Print refuses it
// with a box that names both counts, in the language in use, and sends
// nothing to the board.
TEST_F(ColourCountRefusal, AJobOfAnotherColourCountIsRefusedNamingBothCounts) {
    ChooseModel("KM1024i_8C.ini");
    ASSERT_EQ(param->ColorNo - param->WhiteColorNo, 6);
    ASSERT_EQ(HeaderOf(SamplePath("SampleCMYK.prt")).planes, 4);
    StartStandIn();
    StartProgram();
    struct Case {
        int language;
        const char* text;
    };
    const Case cases[] = {
        {ID_LANG_ENGLISH,
         "The print job has 4 colour planes, the heads print 6! RIP the job again with the heads' "
         "colour count."},
        {ID_LANG_TURKISH,
         "Baskı işinin 4 renk düzlemi var, kafalar 6 renk düzlemi basıyor! İşi kafaların renk "
         "sayısıyla yeniden RIP'leyin."},
        // Last: the language the other tests of the process read.
        {ID_LANG_CHINESE, "打印作业有4个颜色平面，喷头打印6个颜色平面 ！请按喷头的颜色数重新RIP作业。"},
    };
    CTaskView& view = *frame->m_pTaskView;
    ASSERT_TRUE(frame->GetActiveDocument()->AddRipFile(SamplePath("SampleCMYK.prt"), false));
    ASSERT_EQ(view.Tasks().size(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(frame->TriggerCommand(c.language));
        view.SelectTaskRow(1);
        boxes.Clear();
        frame->Action(ID_PRINT_START)->trigger();
        stelmar_test::DrainUiQueue();
        EXPECT_FALSE(frame->Road()->Threads().Running());
        EXPECT_EQ(boxes.Shown(), std::vector<std::string>{c.text});
        EXPECT_EQ(frame->MachineState(), MS_READY);
    }
    EXPECT_EQ(view.Tasks()[0]->m_nPrintedCount, 0);
    EXPECT_EQ(model->PassCount(), 0u);
}

}  // namespace
