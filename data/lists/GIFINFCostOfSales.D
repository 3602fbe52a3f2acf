8300 Opening inventory
8301 Opening inventory - finished goods
8302 Opening inventory - raw materials
8303 Opening inventory - goods in process
8320 Purchases/cost of materials
8340 Direct wages
8350 Benefits on direct wages
8360 Trades and sub-contracts
8370 Production costs other than resource
8400 Resource production costs
8401 Pipeline operations
8402 Drilling
8403 Site restoration costs
8404 Gross overriding royalty
8405 Freehold royalties
8406 Other producing properties rental
8407 Prospect/geological
8408 Well operating, fuel and equipment
8409 Well abandonment and dry holes
8410 Other lease rentals
8411 Exploration expenses
8412 Development expenses
8435 Crown charges
8436 Crown royalties
8437 Crown lease rentals
8438 Freehold mineral tax
8439 Mining taxes
8440 Oil sand leases
8441 Saskatchewan resource surcharge
8450 Other direct costs
8451 Equipment hire and operation
8452 Log yard
8453 Forestry costs
8454 Logging road costs
8455 Stumpage costs
8456 Royalty costs
8457 Freight in and duty
8458 Inventory write down
8459 Direct cost amortization of tangible assets
8460 Direct cost amortization of natural resource assets
8461 Overhead expenses allocated to cost of sales
8500 Closing inventory
8501 Closing inventory - finished goods
8502 Closing inventory - raw materials
8503 Closing inventory - goods in process
8518 Cost of sales
8519 Gross profit/loss
