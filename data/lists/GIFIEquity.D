3500 Common shares
3520 Preferred shares
3540 Contributed and other surplus
3541 Contributed surplus
3542 Appraisal surplus
3543 General reserve
3570 Head office account
3600 Retained earnings/deficit
3620 Total shareholder equity
3640 Total liabilities and shareholder equity
