-- The login dialog: a button, and a line that says what is going on or what went wrong.

local DlgLogin = {}

function DlgLogin:_CS_OnCreate()
    self.status = UEDialog.UEDlgLabel.New(self.panel, "Status")
    self.enter = UEDialog.UEDlgButton.New(self.panel, "Enter")
    self.enter:SetOnClickCallback(function()
        self.status.text = "Connecting…"
        self.enter:SetEnable(false, true)
        require("Game"):LogIn()
    end)
end

function DlgLogin:ShowProblem(problem)
    self.status.text = "[ff9d85]" .. problem .. " Try again.[-]"
    self.enter:SetEnable(true, true)
end

return DlgLogin
