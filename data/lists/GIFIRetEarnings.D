3660 Retained earnings/deficit - start
3680 Net income/loss
3700 Dividends declared
3701 Cash dividends
3702 Patronage dividends
3720 Prior period adjustments
3740 Other items affecting retained earnings
3741 Share redemptions
3742 Special reserves
3743 Currency adjustments
3744 Unusual revenue items
3745 Interfund transfer
3849 Retained earnings/deficit - end
