#pragma once

#include "ui/list/view/DlgScrollView.h"

namespace UEDialog {

/// A scroll view of folding cells. It locks dragging while one folds or unfolds, and then scrolls so that it, or the
/// end of the list, is in view. Main thread only.
class DlgFoldingScrollView : public DlgScrollView {
public:
    using OnStartExtendDelegate = Delegate<void(bool isExtend)>;

    /// Seconds.
    UE_SAVED float _foldingTime = 1;
    UE_SAVED bool _scrollToCellOnExtend = true;
    /// Where the unfolded content of the first cell would end, in the space of `_firstCellPos`.
    UE_SAVED Vector2 _foldingCellEndPos;
    /// Carried by templates; nothing reads it.
    UE_SAVED float _endPosR = 2;

    void InitSorceCell() override;
    void ChangeView() override;
    virtual void ChangeFoldingTime();
    void CalcuExtendSize();
    /// Selects now, and scrolls once the cell has unfolded.
    void SelectAndScrollToCell(int index, bool withAnim, bool invokeCallback) override;
    int GetMaxPerRow() const override;
    void GetCellPos(Out<Vector2> cellPosFirst, Out<Vector2> cellPosLast) const override;

    bool IsLastCellUnfolding() const;
    bool ExistUnfoldingCell() const;
    /// Whether folding that cell would leave room after the end of the list.
    bool NeedResetToEnd(int index) const;

    // These do nothing while the view is inactive.
    void NotifyStartExtend(bool isExtend);
    void DelayScrollToCell(int index, bool withAnim);
    void DelayScrollToEnd();

    /// An empty callback leaves the stored one.
    void SetOnStartExtendCallback(const OnStartExtendDelegate& callback);

protected:
    void OnInit() override;
    void OnDisable() override;
    void OnRelease() override;
    void ChangeCellMaxPerRow() override;
    virtual void OnExtendFinished(bool isExtend);

private:
    Routine DelayFinishExtend(bool isExtend);
    Routine DelayScrollToIndex(int index, bool withAnim, float delayTime);
    Routine DelayScrollToBottom(float delayTime);

    /// What an unfolded cell adds along the scroll axis.
    float mLocalExtendSize = 0;
    int mCellMaxPerRowExtend = 0;
    OnStartExtendDelegate mOnStartExtendCallback;
};

} // namespace UEDialog
