// Answers the "savefile" chooser with one path, as the user's file dialog
// does, while it lives (the driver before it given back after).
#pragma once
#include <afx.h>

#include <QString>

class SaveInto : public AfxModalDriver {
public:
    explicit SaveInto(const QString& path) : m_path(path), m_previous(AfxGetModalDriver()) { AfxSetModalDriver(this); }
    ~SaveInto() override { AfxSetModalDriver(m_previous); }
    SaveInto(const SaveInto&) = delete;
    SaveInto& operator=(const SaveInto&) = delete;
    void run(AfxModalRequest& req) override
    {
        req.answer = CString(m_path);
        req.result = 1;
    }
    void leftOpen(AfxModalRequest&) override {}

private:
    QString m_path;
    AfxModalDriver* m_previous;
};
