#pragma once

#include "RectControl.h"

namespace fw {

class TextAreaWidget;

// A multi-line text area. Raises KeyDown for each key before it acts on the
// key; a handler's false lets it act as usual. Line endings in its text are
// the platform's (EndOfLine): CR and CR LF given to SetText become EndOfLine.
class TextArea : public RectControl {
    FW_OBJECT(TextArea)

public:
    std::vector<EventInfo> Events() const override;

    String Text() const;
    // Replaces the whole text; the caret then stands at the end, in view. A
    // text that only adds to the old is one undo step; any other leaves
    // nothing to undo.
    void SetText(String const&);

    double LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(double);

    void SetMultiline(bool);
    void SetScrollbarVertical(bool);
    void SetScrollbarHorizontal(bool);
    void SetReadOnly(bool);

protected:
    QWidget* MakeWidget(QWidget* contentArea) override;
    void AdjustFont(QFont&) const override;
    void ApplyOwn() override;

private:
    friend class TextAreaWidget;

    // The form's text: where the user's history begins, nothing to undo.
    void SetStartingText(String const&);
    // Line endings become LF; the starting text leaves nothing to undo.
    void Assign(String const&, bool starting);
    void SetBorder(bool);
    void SetAcceptTabs(bool);
    void SetAlignment(int32_t);
    TextAreaWidget* Edit() const;
    void Apply(TextAreaWidget&) const;

    double m_lineSpacing { 1.0 };
    String m_text; // for a widget made later
    bool m_border { true };
    bool m_multiline { true };
    bool m_scrollbarHorizontal { false };
    bool m_scrollbarVertical { true };
    bool m_readOnly { false };
    bool m_acceptTabs { false };
    int32_t m_alignment { 0 };
};

}
