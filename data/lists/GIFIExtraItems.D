9970 Net income/loss before taxes and extraordinary items
9975 Extraordinary item(s)
9976 Legal settlements
9980 Unrealized gains/losses
9985 Unusual items
9990 Current income taxes
9995 Deferred income tax provision
9999 Net income/loss after taxes and extraordinary items
