// The "Window definition" dialog of the context rule "Window of n words": how many words a side keeps
// and whether the window stays within the hit's sentence.
#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace vx
{

class KwicWindowDefinition : public QDialog
{
    Q_OBJECT
public:
    explicit KwicWindowDefinition(QWidget* parent = nullptr);
    void setValues(int words, bool withinSentence);
    int words() const;
    bool withinSentence() const;

    QSpinBox* NbWords = nullptr;
    QCheckBox* WithinSentence = nullptr;
};

} // namespace vx
