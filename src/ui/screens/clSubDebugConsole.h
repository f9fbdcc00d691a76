#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/messages.h"
#include "engine/render/camera.h"
#include "ui/framework/clSubMenu.h"

class clMenuPositionComponent;

// The developer's console, drawn with the immediate-mode GUI: a "Close on Command" toggle,
// a toolbar of pages (the FX switches, the meta data picker, and the developer page that
// opens any screen or popup of the show table), and a back button on its template.
class clSubDebugConsole : public clSubMenu {
public:
    // The layout, in the virtual screen's pixels from the top-left.
    static constexpr float cLEFT = 64, cWIDTH = 640, cTOP = 96, cROW = 60, cGAP = 8;
    static constexpr float cSMALL_ROW = 44; // the option picker's and the developer page's rows
    static constexpr int PAGE_DEFAULT = 0, PAGE_META_DATA = 1, PAGE_DEVELOPER = 2;
    // Row `row` (0 = the toggle, 1 = the toolbar, 2.. the page), cell `col` of `cols`.
    static eng::Rect mCell(int row, int col = 0, int cols = 1);
    // Entry `i` of the show table on the developer page, two to a row.
    static eng::Rect mDeveloperCell(int i);

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;
    void NTF_BTN_BACK();

    void onGui() override;
    ENG_MESSAGE_TABLE(clSubDebugConsole)

    eng::Ref<clMenuPositionComponent> pMainPivot;
    int toolbarInt = PAGE_DEFAULT;
    std::vector<std::string> toolbarStrings{"Default", "MetaData", "Developer"};
    bool toggleCloseOnCommand = false;
    eng::Vec2 metadataSelectScrollPosition{0, 0};
    eng::Vec2 currentMetadataSelectScrollPosition{0, 0};
    std::vector<std::string> metaDataStrings{"Option 1", "Option 2", "Option 3", "Option 4",
                                             "Option 5", "Option 6", "Option 7", "Option 8"};
    static inline int metaDataIndexSelector = 0;
    static inline bool cameraFxState = true;
    static inline bool backgroundParticlesState = true;
    static inline bool fogState = true;

private:
    void mPageDefault();
    void mPageMetaData();
    void mPageDeveloper();
    // The whole console slides with its pivot: the cell moved by the pivot's way still to go.
    float mSlide() const;
    eng::Rect mAt(int row, int col = 0, int cols = 1) const;
    float pSlide = 0;
};
